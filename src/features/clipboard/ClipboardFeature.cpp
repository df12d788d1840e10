#include "features/clipboard/ClipboardFeature.h"

#include "features/clipboard/ClipboardFileIconProvider.h"
#include "features/clipboard/ClipboardPreviewProvider.h"
#include "features/clipboard/ClipboardViewModel.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace {
ClipboardFeature *installed = nullptr;
const QString previews = QStringLiteral("clipboard");
const QString fileIcons = QStringLiteral("clipboardfileicon");
}

ClipboardFeature::ClipboardFeature(
    ClipboardPort &clipboard, AppSettings &settings, Clock &clock, QObject *parent)
    : QObject(parent), m_clock(clock), m_service(clipboard, settings, clock)
{
    Q_ASSERT(!installed);
    installed = this;
}

ClipboardFeature::~ClipboardFeature()
{
    installed = nullptr;
}

ClipboardFeature *ClipboardFeature::create(QQmlEngine *engine, QJSEngine *)
{
    if (!installed)
        return nullptr;
    QJSEngine::setObjectOwnership(installed, QJSEngine::CppOwnership);
    installed->serveImages(*engine);
    return installed;
}

void ClipboardFeature::serveImages(QQmlEngine &engine)
{
    if (!engine.imageProvider(previews))
        engine.addImageProvider(previews, new ClipboardPreviewProvider(m_service));
    if (!engine.imageProvider(fileIcons))
        engine.addImageProvider(fileIcons, new ClipboardFileIconProvider);
}

ClipboardViewModel *ClipboardFeature::makeViewModel(QObject *owner)
{
    auto *viewModel = new ClipboardViewModel(m_service, m_clock, owner);
    QJSEngine::setObjectOwnership(viewModel, QJSEngine::CppOwnership);
    return viewModel;
}
