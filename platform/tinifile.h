#pragma once
#include "platform/exception.h"
#include "platform/tstringlist.h"

#include <QString>
#include <QStringList>

SAISIE_DECLARE_EXCEPTION(EIniFileException, Exception)

// An ini file with the semantics of the Windows profile functions the
// original used: sections and keys compared without case, names and values
// trimmed of blanks and tabs, no escaping and no quoting (a value reads back
// as it was written), the first of duplicate sections or keys wins, lines
// starting with ";" are comments. The file holds ANSI (Windows-1252) bytes
// unless it starts with a byte-order mark, which is kept.
//
// Like the profile functions, every write goes to the file at once (replaced
// atomically), and every read sees the file as it is on disk, changes made
// by other objects included. The file name may be a stored Windows path; it
// is resolved without regard to case.
//
// Stations sharing a study write the same files (the notes beside a data
// file, the study's options): every write reads the file, changes it and
// replaces it, so an exclusive advisory lock (flock) is held from that read
// to the replacement, across processes, and a second station's write waits
// instead of putting back the file without the first one's change. Objects
// of one process naming the same file share the lock.
class TIniFile
{
public:
    // `Compagnon`: a file kept beside a data file or a document (a study's
    // resume points and options): its name is taken as it is, read and
    // written only when it is absent or a regular file of that one name
    // (see fichiercompagnon.h). Anything else reads as an empty file, says
    // so in `Refus`, and its writes raise EIniFileException naming it.
    enum TNature { Ordinaire, Compagnon, EnMemoire };
    explicit TIniFile(const QString& fileName, TNature nature = Ordinaire);
    // An ini text held in memory (a record's settings stored as ini text):
    // read from `Octets`, never from nor to a disk; writes change it in
    // memory only.
    struct TTexte
    {
        QByteArray Octets;
    };
    explicit TIniFile(const TTexte& texte);
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;
    virtual ~TIniFile();

    const QString& FileName() const { return FFileName; }
    // Why the last reading of a companion found nothing to read: its name
    // is a link, a pipe... (naming the file); empty when it was read or
    // absent.
    const QString& Refus() const { return FRefus; }

    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
    // Raises EIniFileException when the file cannot be written.
    void WriteString(const QString& section, const QString& ident, const QString& value);
    // Decimal, or hexadecimal after "$" or "0x"; the default when the value is
    // missing or not an integer.
    qint32 ReadInteger(const QString& section, const QString& ident, qint32 defaultValue) const;
    void WriteInteger(const QString& section, const QString& ident, qint32 value);
    // Any integer other than 0 is true; written as "1" or "0".
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;
    void WriteBool(const QString& section, const QString& ident, bool value);

    // Replaces `strings` with the key names of the section, in file order.
    void ReadSection(const QString& section, TStringList& strings) const;
    // Replaces `strings` with the section names, in file order.
    void ReadSections(TStringList& strings) const;
    // Replaces `strings` with the section's lines as "key=value".
    void ReadSectionValues(const QString& section, TStringList& strings) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    void DeleteKey(const QString& section, const QString& ident);
    void EraseSection(const QString& section);
    // Writes pending changes; every change is written at once, so this only
    // exists for callers written against buffered ini files.
    void UpdateFile();

    // Writes made between BeginUpdate and the matching EndUpdate go to the
    // file once, at EndUpdate; reads in between see the pending changes and
    // not the disk. For callers that write a whole file key by key. The lock
    // is held from BeginUpdate (which reads the file) to the end of the
    // outermost EndUpdate. When another station keeps it longer than
    // `kAttenteVerrouMs`, the reads go on and EndUpdate raises
    // EIniFileException instead of writing.
    void BeginUpdate();
    void EndUpdate();

    static constexpr int kAttenteVerrouMs = 5000;

private:
    struct Entry
    {
        QString Key;
        QString Value;
        int Line = -1; // 0-based line of the entry
    };
    struct Section
    {
        QString Name;
        int Header = -1;   // 0-based line of "[Name]"
        int LastLine = -1; // last non-blank line that belongs to the section
        QList<Entry> Entries;
    };

    void Refresh() const;
    void LacheVerrou();
    void Parse() const;
    void Save();
    const Section* FindSection(const QString& name) const;
    static const Entry* FindEntry(const Section& section, const QString& key);

    QString FFileName;
    TNature FNature = Ordinaire;
    mutable QString FRefus;
    int FUpdateCount = 0;
    // The lock held during an update (a key of the process's table of
    // locks; empty when none is held), and whether it could not be had.
    QByteArray FVerrou;
    bool FSansVerrou = false;
    bool FModifie = false;
    mutable QStringList FLines;
    mutable QList<Section> FSections;
    mutable TTextEncoding FEncoding = TTextEncoding::Ansi;
    mutable bool FLoaded = false;
    mutable QByteArray FBytes; // the file as last read or written
};
