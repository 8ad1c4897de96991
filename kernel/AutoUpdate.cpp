/*
 * Asks the update server for a list of latest versions and, when a newer build is listed,
 * downloads its installer into the "updates" folder under the application data path. A check runs
 * from checkIfDue or check to checkFinished, which stores the installer's address and size;
 * startDownload then relies on these. Both transfers go through the application's network manager,
 * whose finished signal comes back to requestFinished and is sorted there by reply pointer.
 * Results leave as the signals finishCheck and downloadingStatus. At file level the code shares
 * the installed checker, the lazily made standard checker and the silence limit.
 */
#include "kernel/AutoUpdate.h"

#include "clfbase/InternalError.h"
#include "kernel/Application.h"
#include "kernel/Settings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <iostream>

namespace clf {

namespace {

AutoUpdate* installedChecker = nullptr;
AutoUpdate* standardChecker = nullptr;
int silenceLimit = 30000;

// This property on the reply carries the cause of an abort from the timer in watch to errorText.
const char* const timedOutProperty = "zelkTimedOut";

Settings* settings()
{
    return Settings::instance();
}

// The build number: what follows a version's last ".", 0 when no number.
int buildNumber(const QString& version)
{
    bool ok = false;
    // Without a dot lastIndexOf gives -1, so the whole text is read: "2.1.345" and "345" both give
    // 345, while "2.1.3b" gives 0.
    const int number = version.mid(version.lastIndexOf(QLatin1Char('.')) + 1).toInt(&ok, 10);
    return ok ? number : 0;
}

bool isWebAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !address.host().isEmpty();
}

// The plain file name an installer address ends in, or empty when it ends in
// none (a folder, ".", "..", a name that would leave the folder).
QString installerName(const QUrl& address)
{
    const QString path = address.path(QUrl::FullyEncoded);
    // The path is split while still encoded and decoded afterwards, so "a%2Fb.exe" becomes
    // "a/b.exe" and is refused by the test below, whereas "setup%20a.exe" passes as "setup a.exe".
    const QString name = QUrl::fromPercentEncoding(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toUtf8());
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QRegularExpression(QStringLiteral("[/\\\\:\\x00-\\x1f]"))))
        return QString();
    return name;
}

QNetworkRequest request(const QUrl& address)
{
    QNetworkRequest made(address);
    // http may lead to http or https, https only to https; nothing else.
    made.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    return made;
}

QString errorText(QNetworkReply* reply)
{
    // A timeout ends in abort(), whose own error text would only speak of a cancelled operation,
    // so the silence is reported instead; a limit of 30000 gives "30 seconds".
    if (reply->property(timedOutProperty).toBool())
        return AutoUpdate::tr("no data came for %1 seconds").arg(AutoUpdate::transferTimeout() / 1000.0);
    return reply->errorString();
}

} // namespace

AutoUpdate* AutoUpdate::instance()
{
    // An installed checker takes precedence; after setInstance(nullptr) the standard one answers
    // again.
    return installedChecker ? installedChecker : standard();
}

AutoUpdate* AutoUpdate::standard()
{
    // Made on first use as a child of the application, which therefore deletes it; without an
    // application it has no parent.
    if (!standardChecker)
        standardChecker = new AutoUpdate(Application::existing());
    return standardChecker;
}

void AutoUpdate::setInstance(AutoUpdate* checker)
{
    installedChecker = checker;
}

AutoUpdate::AutoUpdate(QObject* parent)
    : QObject(parent)
{
}

AutoUpdate::~AutoUpdate()
{
    // Both file-level pointers are cleared so that instance() and standard() can't hand out a
    // deleted checker.
    if (standardChecker == this)
        standardChecker = nullptr;
    if (installedChecker == this)
        installedChecker = nullptr;
    discardFile();
}

int AutoUpdate::transferTimeout()
{
    return silenceLimit;
}

void AutoUpdate::setTransferTimeout(int milliseconds)
{
    silenceLimit = milliseconds;
}

void AutoUpdate::checkIfDue()
{
    Application* owner = Application::existing();
    // A batch run asks no server.
    if (!owner || owner->isTestMode() || owner->isExecuteMode() || owner->isSelfTestMode())
        return;
    Settings* store = settings();
    if (!store)
        return;
    const int period = store->checkForUpdatePeriod();
    // A negative period means checks are switched off; disableAutoUpdate stores -1 for this.
    if (period < 0)
        return;
    const QDate last = store->updateDate();
    // With a period of 7, a check recorded 7 days ago is due and one recorded 6 days ago is not. A
    // recorded date in the future gives a negative count and is not due.
    const qint64 elapsed = last.isValid() ? last.daysTo(QDate::currentDate()) : 0;
    // Before any check was recorded only a waiting download asks again.
    const bool due = last.isValid() && elapsed >= period;
    if (due || store->isUpdateAvailable())
        check();
}

void AutoUpdate::check()
{
    // Clearing armed before anything can fail means that a failed check also uses up the attempt.
    if (!armed)
        return;
    armed = false;
    done = false;
    list.clear();
    listTooLong = false;
    const QUrl address(url_, QUrl::TolerantMode);
    Application* owner = Application::existing();
    if (url_.isEmpty() || !isWebAddress(address) || !owner) {
        checkFailed(tr("no update server is set"));
        return;
    }
    // Connected before the request is made, so the finished signal can't be missed.
    listen(owner);
    checkReply = owner->networkGet(request(address));
    if (!checkReply) {
        checkFailed(tr("no network"));
        return;
    }
    watch(checkReply);
    connect(checkReply, &QNetworkReply::readyRead, this, &AutoUpdate::readList);
}

void AutoUpdate::readList()
{
    if (!checkReply || listTooLong)
        return;
    list += checkReply->readAll();
    if (list.size() > maximumListBytes) {
        // The flag must be set before abort(), which makes the reply finish with an error:
        // checkFinished then skips the error text and treats the list as having no entry.
        listTooLong = true;
        list.clear();
        checkReply->abort();
    }
}

void AutoUpdate::checkFailed(const QString& reason)
{
    Settings* store = settings();
    // Connection failures are reported only if the user's settings ask for it; otherwise the check
    // ends silently.
    if (store && store->informIfConnectionFailed())
        emit downloadingStatus(false,
                               tr("The auto-update check failed due to a connection error: %1.").arg(reason));
}

void AutoUpdate::requestFinished(QNetworkReply* reply)
{
    if (!reply)
        return;
    // The signal covers the application's other requests too, so a reply that is neither of the
    // two is left alone.
    if (reply == checkReply)
        checkFinished(reply);
    else if (reply == downloadReply)
        downloadFinished(reply);
}

void AutoUpdate::checkFinished(QNetworkReply* reply)
{
    checkReply = nullptr;
    // The reply is still emitting its signal here, so it is deleted later from the event loop
    // rather than at once.
    reply->deleteLater();
    if (done)
        return;
    if (!listTooLong && reply->error() != QNetworkReply::NoError) {
        checkFailed(errorText(reply));
        return;
    }
    // Bytes that arrived since the last readyRead are fetched here, which is why the size is
    // tested once more below.
    if (!listTooLong)
        list += reply->readAll();
    QStringList fields;
    const QString name = Application::existing() ? Application::existing()->displayName() : QString();
    if (!listTooLong && list.size() <= maximumListBytes) {
        for (QString line : QString::fromUtf8(list).split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            const QStringList parts = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
            // A line holds name, version, installer address and size in bytes, separated by
            // commas. The first line whose name equals the display name exactly is used, and
            // further fields are ignored.
            if (parts.size() >= 4 && parts.at(0) == name) {
                fields = parts;
                break;
            }
        }
    }
    list.clear();
    if (fields.isEmpty()) {
        // Nothing to offer; the checker stays disarmed for this run.
        Settings* store = settings();
        if (store && store->informIfConnectionFailed())
            CLF_INTERNAL_ERROR(QStringLiteral("The auto-update check failed as it could not get the latest version number!"));
        return;
    }
    const int latest = buildNumber(fields.at(1));
    if (latest <= 0) {
        emit downloadingStatus(false, tr("The auto-update check failed due to a connection error, please try again later."));
        return;
    }
    // Only the build numbers are compared: a running "3.0.120" is offered a listed "2.9.121".
    if (buildNumber(Application::versionText()) < latest) {
        downloadUrl = fields.at(2);
        expectedSize_ = fields.at(3);
        emit finishCheck(true);
        return;
    }
    // The date is stored only when nothing newer exists, so a found update does not postpone the
    // next check by a whole period.
    if (Settings* store = settings())
        store->storeUpdateDate();
    emit finishCheck(false);
}

void AutoUpdate::startDownload()
{
    done = false;
    download();
}

void AutoUpdate::download()
{
    const QUrl address(downloadUrl, QUrl::TolerantMode);
    const QString name = isWebAddress(address) ? installerName(address) : QString();
    bool sizeRead = false;
    // At most 18 digits always fit a qint64. Signs, blanks or an empty field fail the pattern and
    // leave sizeRead false, which stops the download below.
    expectedBytes = QRegularExpression(QStringLiteral("^[0-9]{1,18}$")).match(expectedSize_).hasMatch()
        ? expectedSize_.toLongLong(&sizeRead, 10)
        : 0;
    Application* owner = Application::existing();
    if (name.isEmpty() || !sizeRead || expectedBytes <= 0 || !owner) {
        emit downloadingStatus(false, tr("Download update failed."));
        return;
    }
    const QString folder = owner->applicationDataPath() + QDir::separator() + QStringLiteral("updates");
    target = QDir::toNativeSeparators(folder + QLatin1Char('/') + name);
    QDir updates(folder);
    if (updates.exists()) {
        // An unfinished body is kept under another name, so a file at the target counts as a
        // completed download and is not fetched again.
        if (QFileInfo::exists(target)) {
            emit downloadingStatus(true, tr("You have already downloaded the update file."));
            return;
        }
        // Only the one installer is kept.
        for (const QString& old : updates.entryList(QDir::Files | QDir::Hidden | QDir::System))
            updates.remove(old);
    } else {
        QDir().mkpath(folder);
    }
    discardFile();
    // The body of "setup.exe" is collected in "setup.exe.downloading" and gets its real name only
    // in downloadFinished, once its length is right.
    file = std::make_unique<QFile>(target + QStringLiteral(".downloading"));
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString reason = file->errorString();
        file.reset();
        emit downloadingStatus(false, tr("Unable to save the update file: %2.").arg(reason));
        return;
    }
    done = false;
    downloadTooLong = false;
    listen(owner);
    downloadReply = owner->networkGet(request(address));
    if (!downloadReply) {
        discardFile();
        downloadFailed(tr("Download update failed: %1.").arg(tr("no network")));
        return;
    }
    watch(downloadReply);
    connect(downloadReply, &QNetworkReply::readyRead, this, &AutoUpdate::writeDownload);
    connect(downloadReply, &QNetworkReply::downloadProgress, this, &AutoUpdate::downloadProgress);
}

void AutoUpdate::writeDownload()
{
    if (!downloadReply || !file || downloadTooLong)
        return;
    const QByteArray bytes = downloadReply->readAll();
    // The body goes to disk as it comes, and no further than announced.
    if (file->size() + bytes.size() > expectedBytes) {
        // Set before abort() so that downloadFinished, reached through it, discards the file
        // without reporting the abort as a network error.
        downloadTooLong = true;
        downloadReply->abort();
        return;
    }
    file->write(bytes);
    file->flush();
}

void AutoUpdate::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    // The total is -1 when the server announces no length, and 0 would divide by zero.
    if (bytesTotal <= 0)
        return;
    const double percent = static_cast<double>(bytesReceived) / static_cast<double>(bytesTotal) * 100.0;
    std::cout << QStringLiteral("Downloaded %1% of %2 bytes")
                     .arg(QString::number(percent, 'g', QLocale::FloatingPointShortest))
                     .arg(bytesTotal)
                     .toStdString()
              << std::endl;
}

void AutoUpdate::downloadFinished(QNetworkReply* reply)
{
    // Cleared first, so that a late readyRead finds no reply in writeDownload.
    downloadReply = nullptr;
    reply->deleteLater();
    if (done) {
        discardFile();
        return;
    }
    if (!downloadTooLong && reply->error() != QNetworkReply::NoError) {
        discardFile();
        downloadFailed(tr("Download update failed: %1.").arg(errorText(reply)));
        return;
    }
    if (!downloadTooLong) {
        const QByteArray rest = reply->readAll();
        if (file->size() + rest.size() > expectedBytes)
            downloadTooLong = true;
        else
            file->write(rest);
    }
    // The file must have exactly the announced length; with 1000 bytes announced, 999 fail just as
    // 1001 do.
    const bool complete = !downloadTooLong && file->flush() && file->size() == expectedBytes;
    file->close();
    if (!complete) {
        discardFile();
        downloadFailed(tr("Download update failed."));
        return;
    }
    // QFile::rename does not overwrite, so an existing target has to go first.
    QFile::remove(target);
    if (!file->rename(target)) {
        const QString reason = file->errorString();
        discardFile();
        downloadFailed(tr("Unable to save the update file: %2.").arg(reason));
        return;
    }
    // Only the file object is released here; discardFile would delete the finished installer from
    // disk.
    file.reset();
    done = true;
    emit downloadingStatus(true, QStringLiteral("Finished downloading update."));
}

void AutoUpdate::downloadFailed(const QString& status)
{
    done = true;
    emit downloadingStatus(false, status);
}

void AutoUpdate::discardFile()
{
    if (!file)
        return;
    // The file on disk is removed too, so this is only for bodies that are not to be kept.
    file->close();
    file->remove();
    file.reset();
}

// Both check and download call this; the unique connection keeps one finished reply from being
// delivered several times.
void AutoUpdate::listen(Application* owner)
{
    // The replies come back through the application's network manager.
    connect(owner, &Application::networkAccessManagerFinished, this, &AutoUpdate::requestFinished,
            Qt::UniqueConnection);
}

void AutoUpdate::watch(QNetworkReply* reply)
{
    // A child of the reply, so the timer goes with it. Progress in either direction restarts it,
    // so it limits the silence between data and not the length of the whole transfer: a slow
    // download may run far beyond 30 seconds.
    auto* silence = new QTimer(reply);
    silence->setSingleShot(true);
    silence->setInterval(silenceLimit);
    connect(silence, &QTimer::timeout, reply, [reply] {
        reply->setProperty(timedOutProperty, true);
        reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, silence, QOverload<>::of(&QTimer::start));
    connect(reply, &QNetworkReply::uploadProgress, silence, QOverload<>::of(&QTimer::start));
    silence->start();
}

bool AutoUpdate::runInstaller()
{
    return false;
}

void AutoUpdate::setUpdateAvailable(bool available)
{
    if (Settings* store = settings())
        store->setIsUpdateAvailable(available);
}

void AutoUpdate::disableAutoUpdate()
{
    if (Settings* store = settings()) {
        store->setCheckForUpdatePeriod(-1);
    }
}

} // namespace clf
