#include "puzzle/puzzlefile.h"

#include "puzzle/ipuzreader.h"
#include "toolkit/regularfile.h"
#include "toolkit/visibletext.h"

#include <QCryptographicHash>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString errorFor(const QString& path, const QString& fault)
{
    return QStringLiteral("Не удалось открыть кроссворд «%1»: %2.").arg(visibleText(path), fault);
}

} // namespace

PuzzleFileResult readPuzzleFile(const QString& path)
{
    if (const auto why = whyNotARegularFile(path))
        return {.error = errorFor(path, *why)};

    // Opened without blocking and checked again on the open file, in case the path
    // has become a pipe since it was looked at.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {.error = errorFor(path, QStringLiteral("файл не открывается"))};
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return {.error = errorFor(path, QStringLiteral("это не обычный файл"))};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {.error = errorFor(path, QStringLiteral("файл не открывается"))};
    }
    const QByteArray bytes = file.read(IpuzLimits::MaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {.error = errorFor(path, QStringLiteral("файл не читается"))};

    IpuzResult read = readIpuz(bytes);
    if (!read.puzzle)
        return {.error = errorFor(path, read.faultWithPlace())};
    return {.puzzle = std::move(read.puzzle),
            .contentKey = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(),
            .leftOut = std::move(read.leftOut)};
}
