/*
 * Decides whether a text is a web address or a local path, turns it into a URL and hands that to
 * QDesktopServices, or to the function a test has set instead.
 */
#include "platform/shelloeffner.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

std::function<bool(const QUrl &)> &ersatz()
{
    // Empty until shelloeffner_setzen stores a function; while empty, the desktop opener is used.
    static std::function<bool(const QUrl &)> e;
    return e;
}

} // namespace

bool ist_webadresse(const QString &ziel)
{
    // A scheme is a letter, then letters, digits, '+', '.' or '-', followed by "://".
    static const QRegularExpression schema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return schema.match(ziel).hasMatch() || ziel.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

bool shell_oeffnen(const QUrl &ziel)
{
    if (!ziel.isValid() || ziel.isEmpty())
        return false;
    if (ersatz())
        return ersatz()(ziel);
    return QDesktopServices::openUrl(ziel);
}

bool shell_oeffnen(const QString &ziel)
{
    if (ziel.isEmpty())
        return false;
    if (ist_webadresse(ziel))
        return shell_oeffnen(QUrl(ziel, QUrl::StrictMode));
    // A relative path is made absolute against the current directory first.
    return shell_oeffnen(QUrl::fromLocalFile(QFileInfo(ziel).absoluteFilePath()));
}

void shelloeffner_setzen(std::function<bool(const QUrl &)> oeffner) { ersatz() = std::move(oeffner); }
