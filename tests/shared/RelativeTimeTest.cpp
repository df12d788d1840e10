/*
 * Checks RelativeTime::format against a fixed "now" in several languages. LC_ALL is set per row
 * because the session's locale modifiers can change the script. In the Serbian rows, @latin turns
 * Cyrillic output into Latin. A modifier in the session does not override a different language
 * passed as the QLocale.
 */
#include "shared/RelativeTime.h"

#include <QTest>

class RelativeTimeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after every row, so one row's LC_ALL cannot leak into the next.
    void cleanup() { qunsetenv("LC_ALL"); }

    // The session's locale variable, which may carry a modifier QLocale drops.
    void inTheUsersLanguageAndScript_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QByteArray>("posix");
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale serbian(QLocale::Serbian, QLocale::Serbia);
        const QLocale serbianLatin(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
        QTest::newRow("English now") << us << QByteArray("en_US.UTF-8") << qint64(0) << "now";
        QTest::newRow("English minutes") << us << QByteArray("en_US.UTF-8") << qint64(300) << "5 minutes ago";
        QTest::newRow("English yesterday") << us << QByteArray() << qint64(86400) << "yesterday";
        QTest::newRow("German minutes")
            << german << QByteArray("de_DE.UTF-8") << qint64(300) << "vor 5 Minuten";
        QTest::newRow("German yesterday") << german << QByteArray() << qint64(86400) << "gestern";
        // Eight days ago reads as "last week" rather than as a count of days.
        QTest::newRow("German last week") << german << QByteArray() << qint64(8 * 86400) << "letzte Woche";
        QTest::newRow("French hours") << QLocale(QLocale::French, QLocale::France) << QByteArray()
                                      << qint64(3 * 3600) << "il y a 3 heures";
        QTest::newRow("Japanese days") << QLocale(QLocale::Japanese, QLocale::Japan) << QByteArray()
                                       << qint64(3 * 86400) << QString::fromUtf8("3 日前");
        QTest::newRow("Serbian Cyrillic")
            << serbian << QByteArray("sr_RS.UTF-8") << qint64(300) << QString::fromUtf8("пре 5 минута");
        QTest::newRow("Serbian Latin locale")
            << serbianLatin << QByteArray() << qint64(300) << "pre 5 minuta";
        // The session's @latin modifier switches Serbian to Latin script even though the QLocale
        // passed is Cyrillic.
        QTest::newRow("sr_RS@latin session")
            << serbian << QByteArray("sr_RS.UTF-8@latin") << qint64(300) << "pre 5 minuta";
        QTest::newRow("sr@latin session, yesterday")
            << serbian << QByteArray("sr_RS@latin") << qint64(86400) << QString::fromUtf8("juče");
        // The Serbian modifier is ignored because the QLocale's language is German.
        QTest::newRow("modifier of another language")
            << german << QByteArray("sr_RS@latin") << qint64(300) << "vor 5 Minuten";
        QTest::newRow("Valencian") << QLocale(QLocale::Catalan, QLocale::Spain)
                                   << QByteArray("ca_ES.UTF-8@valencia") << qint64(86400) << "ahir";
        // 60 seconds is exactly one minute, giving the singular form.
        QTest::newRow("C, one") << QLocale::c() << QByteArray("C") << qint64(60) << "1 minute ago";
    }

    void inTheUsersLanguageAndScript()
    {
        QFETCH(QLocale, locale);
        QFETCH(QByteArray, posix);
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        qputenv("LC_ALL", posix);
        // A fixed local time keeps the expected text independent of the clock; for example, 86400
        // seconds back is the previous day at the same hour.
        const QDateTime now(QDate(2026, 3, 12), QTime(21, 0));
        QCOMPARE(RelativeTime::format(now.addSecs(-secondsAgo), now, locale), text);
    }
};

VANTO_TEST_GUILESS_MAIN(RelativeTimeTest)
#include "RelativeTimeTest.moc"
