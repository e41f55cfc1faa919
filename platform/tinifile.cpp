#include "platform/tinifile.h"

#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/sauvegardeatomique.h"
#include "platform/strtoint.h"
#include "platform/tfilestream.h"
#include "platform/winpath.h"

#include <cerrno>
#include <fcntl.h>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value never spans lines: a line break inside it would let the rest of the
// value be read back as keys or sections of its own.
QString OneLine(const QString& value)
{
    QString out = value;
    out.replace(QLatin1String("\r\n"), QLatin1String(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

// The ini files this process holds locked, by the name locked: objects of
// one process naming the same file share its lock (a second descriptor of
// ours would wait for the first one's lock).
struct VerrouIniTenu
{
    int Fd = -1;
    int Compte = 0;
};

QMutex& MutexVerrousIni()
{
    static QMutex mutex;
    return mutex;
}

QHash<QByteArray, VerrouIniTenu>& VerrousIniTenus()
{
    static QHash<QByteArray, VerrouIniTenu> tenus;
    return tenus;
}

QByteArray DossierFichierIni(const QByteArray& chemin)
{
    const qsizetype barre = chemin.lastIndexOf('/');
    if (barre < 0)
        return QByteArrayLiteral(".");
    return barre == 0 ? QByteArrayLiteral("/") : chemin.left(barre);
}

enum class IssueVerrouIni {
    Pris,
    // Nothing to lock (no file system lock here, or nothing to open): the
    // write goes on and reports its own failure.
    SansObjet,
    // Another process kept it for the whole wait.
    Occupe
};

// Takes the exclusive lock of the ini file `chemin` (absolute, local), or of
// its folder while the file does not exist: the first write makes it, and
// the stations that waited must then lock the file itself. `cle` receives
// what was locked, for LacheVerrouIni.
IssueVerrouIni PrendVerrouIni(const QByteArray& chemin, int attenteMs, QByteArray& cle, bool compagnon)
{
    QElapsedTimer chrono;
    chrono.start();
    for (;;) {
        struct stat parNom
        {
        };
        const bool existe = ::stat(chemin.constData(), &parNom) == 0;
        const QByteArray objet = existe ? chemin : DossierFichierIni(chemin);
        {
            QMutexLocker garde(&MutexVerrousIni());
            const auto tenu = VerrousIniTenus().find(objet);
            if (tenu != VerrousIniTenus().end()) {
                ++tenu->Compte;
                cle = objet;
                return IssueVerrouIni::Pris;
            }
        }
        // Read access is enough for flock, and all a reader may have. A
        // pipe under the name is not waited on.
        const int fd = ::open(objet.constData(),
                              O_RDONLY | O_NONBLOCK | O_CLOEXEC | (compagnon && existe ? O_NOFOLLOW : 0));
        if (fd < 0)
            return IssueVerrouIni::SansObjet;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int cause = errno;
            ::close(fd);
            if (cause != EWOULDBLOCK && cause != EINTR)
                return IssueVerrouIni::SansObjet;
            if (chrono.elapsed() >= attenteMs)
                return IssueVerrouIni::Occupe;
            // Holders keep it for one read and one replacement.
            QThread::msleep(1);
            continue;
        }
        // The holder we waited for may have replaced the file (a new one
        // under the name) or made it: the lock counts only on what the name
        // designates now.
        struct stat parFd
        {
        }, maintenant{};
        const bool toujours =
            ::fstat(fd, &parFd) == 0 &&
            (existe ? ::stat(chemin.constData(), &maintenant) == 0 && maintenant.st_dev == parFd.st_dev &&
                          maintenant.st_ino == parFd.st_ino
                    : ::stat(chemin.constData(), &maintenant) != 0 && errno == ENOENT);
        if (!toujours) {
            ::close(fd);
            continue;
        }
        QMutexLocker garde(&MutexVerrousIni());
        VerrousIniTenus().insert(objet, VerrouIniTenu{fd, 1});
        cle = objet;
        return IssueVerrouIni::Pris;
    }
}

void LacheVerrouIni(const QByteArray& cle)
{
    QMutexLocker garde(&MutexVerrousIni());
    const auto tenu = VerrousIniTenus().find(cle);
    if (tenu == VerrousIniTenus().end() || --tenu->Compte > 0)
        return;
    ::close(tenu->Fd);
    VerrousIniTenus().erase(tenu);
}

} // namespace

TIniFile::TIniFile(const QString& fileName, TNature nature) : FFileName(fileName), FNature(nature) {}

TIniFile::TIniFile(const TTexte& texte) : FNature(EnMemoire), FBytes(texte.Octets) {}

TIniFile::~TIniFile()
{
    LacheVerrou();
}

void TIniFile::LacheVerrou()
{
    if (!FVerrou.isEmpty())
        LacheVerrouIni(FVerrou);
    FVerrou.clear();
    FSansVerrou = false;
}

void TIniFile::Refresh() const
{
    // Files are small: reading them again at every call is what lets changes
    // made by other objects show, whatever the clock resolution of the disk.
    if ((FUpdateCount > 0 || FNature == EnMemoire) && FLoaded)
        return;
    const QString path = FNature == EnMemoire ? QString() : ResolveExistingPath(FFileName);
    // Temporary files a killed save left beside the file go at its first
    // reading of the session (not at every one: the file is read again at
    // each call).
    if (!FLoaded && !path.isEmpty())
        NettoieTemporairesUneFois(path);
    QByteArray bytes;
    if (FNature == EnMemoire) {
        bytes = FBytes;
    } else if (FNature == Compagnon) {
        // A link to nothing is found by its name alone.
        const QString nom = path.isEmpty() ? ResolvePathForWrite(FFileName) : path;
        TEtatCompagnon etat;
        LitCompagnon(nom, bytes, 64 * 1024 * 1024, &etat);
        FRefus = etat.Refuse() && etat.Nature != TNatureCompagnon::Inaccessible
                     ? TexteRefusCompagnon(nom, etat)
                     : QString();
    } else if (!path.isEmpty()) {
        // Followed through its links, but read only when it is a regular
        // file, and opened without waiting: a pipe under the name reads as
        // an empty file instead of holding the program.
        try {
            TFileStream file(path, TFileStream::fmOpenRead);
            bytes.resize(qsizetype(qMax<qint64>(0, file.Size())));
            bytes.truncate(qsizetype(file.Read(bytes.data(), bytes.size())));
        } catch (const Exception&) {
            bytes.clear();
        }
    }
    if (FLoaded && bytes == FBytes)
        return;
    FBytes = bytes;
    FLoaded = true;
    FEncoding = TTextEncoding::Ansi;
    const QString text = TStringList::DecodeText(bytes, &FEncoding);
    FLines = text.split(QLatin1Char('\n'));
    for (QString& line : FLines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (!FLines.isEmpty() && FLines.back().isEmpty())
        FLines.removeLast();
    Parse();
}

void TIniFile::Parse() const
{
    FSections.clear();
    Section* current = nullptr;
    for (int i = 0; i < FLines.size(); ++i) {
        const QString line = TrimBlanks(FLines[i]);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            Section section;
            section.Name = TrimBlanks(close < 0 ? line.mid(1) : line.mid(1, close - 1));
            section.Header = i;
            section.LastLine = i;
            FSections.append(section);
            current = &FSections.back();
            continue;
        }
        if (!current)
            continue; // lines before the first section belong to none
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        Entry entry;
        entry.Key = TrimBlanks(eq < 0 ? line : line.left(eq));
        entry.Value = eq < 0 ? QString() : TrimBlanks(line.mid(eq + 1));
        entry.Line = i;
        current->Entries.append(entry);
        current->LastLine = i;
    }
}

void TIniFile::Save()
{
    if (FUpdateCount > 0) {
        FModifie = true;
        Parse();
        return;
    }
    QString text;
    for (const QString& line : FLines)
        text += line + QLatin1String("\r\n");
    const QByteArray bytes = TStringList::EncodeText(text, FEncoding);
    if (FNature == EnMemoire) {
        FBytes = bytes;
        Parse();
        return;
    }
    if (FNature == Compagnon) {
        QString raison;
        if (!RemplaceCompagnon(ResolvePathForWrite(FFileName), bytes, &raison)) {
            FLoaded = false;
            throw EIniFileException(raison);
        }
        FBytes = bytes;
        Parse();
        return;
    }
    try {
        TFileStream::SaveBytesToFile(ResolvePathForWrite(FFileName), bytes, TFileStream::NomSuivi);
    } catch (const Exception&) {
        const int erreur = errno;
        FLoaded = false; // read the file again: it still holds the old content
        throw EIniFileException(
            QStringLiteral("Impossible d'écrire dans %1 (%2)").arg(FFileName, TexteErreurSysteme(erreur)));
    }
    FBytes = bytes;
    Parse();
}

const TIniFile::Section* TIniFile::FindSection(const QString& name) const
{
    const QString key = TrimBlanks(name);
    for (const Section& section : FSections)
        if (SameName(section.Name, key))
            return &section;
    return nullptr;
}

const TIniFile::Entry* TIniFile::FindEntry(const Section& section, const QString& key)
{
    const QString k = TrimBlanks(key);
    for (const Entry& entry : section.Entries)
        if (SameName(entry.Key, k))
            return &entry;
    return nullptr;
}

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const
{
    Refresh();
    const Section* s = FindSection(section);
    const Entry* e = s ? FindEntry(*s, ident) : nullptr;
    return e ? e->Value : defaultValue;
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    // A write alone is an update of its own: read, change and replacement
    // under the lock.
    const bool seule = FUpdateCount == 0;
    if (seule)
        BeginUpdate();
    const QString key = TrimBlanks(ident);
    const QString line = key + QLatin1Char('=') + OneLine(value);
    const Section* s = FindSection(section);
    if (!s) {
        FLines.append(QLatin1Char('[') + TrimBlanks(section) + QLatin1Char(']'));
        FLines.append(line);
    } else if (const Entry* e = FindEntry(*s, key)) {
        // The stored spelling of the key is kept.
        FLines[e->Line] = e->Key + QLatin1Char('=') + OneLine(value);
    } else {
        FLines.insert(s->LastLine + 1, line);
    }
    Save();
    if (seule)
        EndUpdate();
}

qint32 TIniFile::ReadInteger(const QString& section, const QString& ident, qint32 defaultValue) const
{
    return StrToIntDef(ReadString(section, ident, QString()), defaultValue);
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, qint32 value)
{
    WriteString(section, ident, QString::number(value));
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const
{
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::ReadSection(const QString& section, TStringList& strings) const
{
    Refresh();
    strings.BeginUpdate();
    strings.Clear();
    if (const Section* s = FindSection(section))
        for (const Entry& e : s->Entries)
            strings.Add(e.Key);
    strings.EndUpdate();
}

void TIniFile::ReadSections(TStringList& strings) const
{
    Refresh();
    strings.BeginUpdate();
    strings.Clear();
    for (const Section& s : FSections)
        strings.Add(s.Name);
    strings.EndUpdate();
}

void TIniFile::ReadSectionValues(const QString& section, TStringList& strings) const
{
    Refresh();
    strings.BeginUpdate();
    strings.Clear();
    if (const Section* s = FindSection(section))
        for (const Entry& e : s->Entries)
            strings.Add(e.Key + QLatin1Char('=') + e.Value);
    strings.EndUpdate();
}

bool TIniFile::SectionExists(const QString& section) const
{
    Refresh();
    return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(const QString& section, const QString& ident) const
{
    Refresh();
    const Section* s = FindSection(section);
    return s && FindEntry(*s, ident);
}

void TIniFile::DeleteKey(const QString& section, const QString& ident)
{
    const bool seule = FUpdateCount == 0;
    if (seule)
        BeginUpdate();
    const Section* s = FindSection(section);
    if (const Entry* e = s ? FindEntry(*s, ident) : nullptr) {
        FLines.removeAt(e->Line);
        Save();
    }
    if (seule)
        EndUpdate();
}

void TIniFile::EraseSection(const QString& section)
{
    const bool seule = FUpdateCount == 0;
    if (seule)
        BeginUpdate();
    bool changed = false;
    // Every section of that name goes, or a later duplicate would surface.
    for (qsizetype k = FSections.size() - 1; k >= 0; --k) {
        const Section& s = FSections[k];
        if (!SameName(s.Name, TrimBlanks(section)))
            continue;
        const int end = k + 1 < FSections.size() ? FSections[k + 1].Header : int(FLines.size());
        FLines.remove(s.Header, end - s.Header);
        changed = true;
    }
    if (changed)
        Save();
    if (seule)
        EndUpdate();
}

void TIniFile::UpdateFile()
{
    Refresh();
}

void TIniFile::BeginUpdate()
{
    if (FUpdateCount == 0) {
        const QString existant = ResolveExistingPath(FFileName);
        const QString chemin = existant.isEmpty() ? ResolvePathForWrite(FFileName) : existant;
        QByteArray cle;
        const IssueVerrouIni issue =
            chemin.isEmpty() ? IssueVerrouIni::SansObjet
                             : PrendVerrouIni(QFile::encodeName(QFileInfo(chemin).absoluteFilePath()),
                                              kAttenteVerrouMs, cle, FNature == Compagnon);
        FVerrou = cle;
        FSansVerrou = issue == IssueVerrouIni::Occupe;
    }
    // Read under the lock: the update changes the file as it is now.
    Refresh();
    ++FUpdateCount;
}

void TIniFile::EndUpdate()
{
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    // The lock goes once the file is replaced, or at once when nothing
    // changed or the write failed.
    struct FinVerrou
    {
        TIniFile& Ini;
        ~FinVerrou() { Ini.LacheVerrou(); }
    } fin{*this};
    if (!FModifie)
        return;
    FModifie = false;
    if (FSansVerrou) {
        // The changes were made on a reading another station may have
        // outdated: they are not written, and the file is read again.
        FLoaded = false;
        throw EIniFileException(
            QStringLiteral("Impossible d'écrire dans %1 (fichier utilisé par un autre poste)")
                .arg(FFileName));
    }
    Save();
}
