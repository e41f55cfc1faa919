#pragma once
// The spelling engine of the program: Hunspell dictionaries, plus a lexicon
// of our own for the words the operator ignores or has changed everywhere,
// and the check of a word written twice in a row.
#include "entry/screens/moteurorthographe.h"

#include <memory>
#include <QHash>
#include <QSet>
#include <QString>

class Hunspell;

class TMoteurHunspell : public TMoteurOrthographe
{
public:
    TMoteurHunspell();
    ~TMoteurHunspell() override;

    qint32 SSCE_GetSid() override { return 1; }
    void SSCE_SetMainLexPath(const QByteArray& path) override { FMainPath = path; }
    void SSCE_SetUserLexPath(const QByteArray& path) override { FUserPath = path; }
    // A lexicon "<folder>/<name>.tlx" is the Hunspell pair "<name>.aff" and
    // ".dic" of that folder, else the pair of its language ("fr_FR" for
    // "sscefr", "en_GB" for "sscebr"); loaded at the first check.
    void SSCE_SetMainLexFiles(const QByteArray& files) override;
    void SSCE_SetSelUserLexFile(const QByteArray& file) override { FSelUserLex = file; }
    void SSCE_SetOption(qint32, quint32, quint32) override {}
    qint16 SSCE_CheckString(qint32 sid, const QByteArray& str, qint32& cursor, QByteArray& word,
                            QByteArray& other) override;
    qint32 SSCE_ReplaceStringWord(qint32 sid, QByteArray& str, qint32 capacity, qint32 cursor,
                                  const QByteArray& word) override;
    qint32 SSCE_DelStringWord(qint32 sid, QByteArray& str, qint32 cursor, QByteArray& deleted) override;
    qint16 SSCE_Suggest(qint32 sid, const QByteArray& word, qint16 depth,
                        QList<QByteArray>& suggestions) override;
    qint16 SSCE_GetMinSuggestDepth() override { return 10; }
    qint32 SSCE_GetLexId(const QByteArray*) override { return 0; }
    qint16 SSCE_AddToLex(qint32 sid, qint32 lexId, const QByteArray& word, char action,
                         const QByteArray& other) override;
    QByteArray SSCE_GetSelUserLexFile() override { return FSelUserLex; }

    // Whether a dictionary could be loaded from the lexicons given.
    bool Charge();

private:
    bool Correct(const QString& mot);
    std::string VersDico(const QString& s) const;
    QString DepuisDico(const std::string& s) const;

    QByteArray FMainPath;
    QByteArray FUserPath;
    QByteArray FMainFiles;
    QByteArray FSelUserLex;
    bool FChargeFaite = false;
    bool FUtf8 = true;
    std::unique_ptr<Hunspell> FDico;
    QSet<QString> FIgnores;              // compared without case
    QHash<QString, QByteArray> FChanges; // without case -> replacement
};
