#pragma once

#include <QString>

// Versions as dotted whole numbers ("1.10.2"), compared part by part with
// missing parts read as 0, so "1.2" equals "1.2.0" and "1.10" follows "1.9".
namespace AppVersion {

// Digits and single dots only, neither first nor last; at most 64 characters.
bool isValid(const QString &version);
// Only for valid versions.
bool isNewer(const QString &candidate, const QString &current);
// The version to show: "1.0" when the build names none.
QString shown(const QString &version);

}
