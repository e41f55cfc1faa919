/*
 * Checks 8-bit text word by word against a Hunspell dictionary and the words ignored or changed so
 * far. SSCE_CheckString stops at the first word needing action and leaves the cursor on its start,
 * the exact offset the replace and delete methods expect. The dictionary is loaded on first need
 * by Charge, and text crosses to and from its encoding through VersDico and DepuisDico. Offsets
 * count bytes, one per character.
 */
#include "entry/screens/moteurhunspell.h"

#include "entry/screens/tspellingdialogform.h"
#include "platform/ansicodec.h"
#include "platform/exception.h"

#include <hunspell.hxx>
#include <QFile>
#include <QFileInfo>

namespace {

struct OrthoMot
{
    qint32 debut;
    qint32 longueur;
};

bool OrthoLettre(char c)
{
    // The byte is decoded first so that accented letters count as letters.
    const QString s = FromAnsi(QByteArray(1, c));
    return !s.isEmpty() && s.at(0).isLetterOrNumber();
}

bool OrthoJointure(char c)
{
    // apostrophes (straight and typographic) and hyphens hold words together
    return c == '\'' || c == '-' || c == '\x92';
}

// The words of an 8-bit text: runs of letters and digits, an apostrophe or a
// hyphen between two of them staying inside the word.
QList<OrthoMot> OrthoMots(const QByteArray& s)
{
    QList<OrthoMot> mots;
    const qint32 n = static_cast<qint32>(s.size());
    qint32 i = 0;
    while (i < n) {
        if (!OrthoLettre(s.at(i))) {
            ++i;
            continue;
        }
        const qint32 debut = i;
        // A joining character is kept only when a letter or digit follows: "aujourd'hui" is one
        // word of 11 bytes, while the hyphen ending "demi- " is left out.
        while (i < n && (OrthoLettre(s.at(i)) ||
                         (OrthoJointure(s.at(i)) && i + 1 < n && OrthoLettre(s.at(i + 1)) && i > debut)))
            ++i;
        mots.append({debut, i - debut});
    }
    return mots;
}

// Control characters count as blanks, so a word repeated across a line break is still found
// doubled.
bool OrthoBlancsSeuls(const QByteArray& s, qint32 de, qint32 a)
{
    for (qint32 i = de; i < a; ++i)
        if (static_cast<unsigned char>(s.at(i)) > ' ')
            return false;
    return true;
}

} // namespace

TMoteurHunspell::TMoteurHunspell() = default;
TMoteurHunspell::~TMoteurHunspell() = default;

void TMoteurHunspell::SSCE_SetMainLexFiles(const QByteArray& files)
{
    FMainFiles = files;
    // A new file list makes the next Charge search again; FIgnores and FChanges are kept.
    FChargeFaite = false;
    FDico.reset();
}

// The search runs once per file list: after a failure, later calls return false without looking at
// the disk again.
bool TMoteurHunspell::Charge()
{
    if (FChargeFaite)
        return FDico != nullptr;
    FChargeFaite = true;
    // Only the first file listed counts. "/d/sscefr.tlx" tries the pairs sscefr, fr_FR, then fr in
    // /d, and the first with both files present wins.
    const QString premier = FromAnsi(FMainFiles.split(',').value(0));
    const QFileInfo lex(premier);
    const QString dossier = lex.path();
    const QString nom = lex.completeBaseName();
    QStringList bases{nom};
    if (nom.compare(QLatin1String("sscebr"), Qt::CaseInsensitive) == 0)
        bases << QStringLiteral("en_GB");
    else
        bases << QStringLiteral("fr_FR") << QStringLiteral("fr");
    for (const QString& b : bases) {
        const QString aff = dossier + QLatin1Char('/') + b + QStringLiteral(".aff");
        const QString dic = dossier + QLatin1Char('/') + b + QStringLiteral(".dic");
        if (QFile::exists(aff) && QFile::exists(dic)) {
            FDico = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                               QFile::encodeName(dic).constData());
            // Any encoding other than UTF-8 is treated as Latin-1 in both conversions.
            FUtf8 = QString::fromLatin1(FDico->get_dict_encoding().c_str())
                        .compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
            return true;
        }
    }
    return false;
}

std::string TMoteurHunspell::VersDico(const QString& s) const
{
    return FUtf8 ? s.toStdString() : s.toLatin1().toStdString();
}

QString TMoteurHunspell::DepuisDico(const std::string& s) const
{
    return FUtf8 ? QString::fromStdString(s) : QString::fromLatin1(s.c_str());
}

// The dictionary must be loaded already, as FDico is used without a test.
bool TMoteurHunspell::Correct(const QString& mot)
{
    QString m = mot;
    m.replace(QChar(0x2019), QLatin1Char('\''));
    if (FDico->spell(VersDico(m)))
        return true;
    // Elided articles and pronouns ("l'", "qu'") are checked with the word.
    const qsizetype apostrophe = m.lastIndexOf(QLatin1Char('\''));
    // At most three characters may precede the apostrophe: "l'arbre" is retried as "arbre", but
    // "aujourd'hui" is not cut.
    return apostrophe > 0 && apostrophe <= 3 && FDico->spell(VersDico(m.mid(apostrophe + 1)));
}

qint16 TMoteurHunspell::SSCE_CheckString(qint32, const QByteArray& str, qint32& cursor, QByteArray& word,
                                         QByteArray& other)
{
    if (!Charge())
        throw Exception(SDictionnaireNonInitialise);
    // The whole text is cut, not just the part after the cursor, so that the word before the
    // cursor is still known to the doubled-word test.
    const QList<OrthoMot> mots = OrthoMots(str);
    for (qsizetype k = 0; k < mots.size(); ++k) {
        const OrthoMot& m = mots.at(k);
        if (m.debut < cursor)
            continue;
        const QByteArray octets = str.mid(m.debut, m.longueur);
        const QString texte = FromAnsi(octets);
        const QString cle = texte.toLower();
        // Tested first, so an ignored word is not reported even when it is doubled.
        if (FIgnores.contains(cle))
            continue;
        auto change = FChanges.constFind(cle);
        if (change != FChanges.constEnd()) {
            cursor = m.debut;
            word = octets;
            other = change.value();
            return SSCE_AUTO_CHANGE_WORD_RSLT;
        }
        if (k > 0) {
            const OrthoMot& p = mots.at(k - 1);
            // Case is disregarded, so "Le le" is doubled; a repeat that starts with a digit, such
            // as "12 12", is let through.
            if (OrthoBlancsSeuls(str, p.debut + p.longueur, m.debut) &&
                FromAnsi(str.mid(p.debut, p.longueur)).compare(texte, Qt::CaseInsensitive) == 0 &&
                !texte.at(0).isDigit()) {
                cursor = m.debut;
                word = octets;
                return SSCE_DOUBLED_WORD_RSLT;
            }
        }
        // A word without letters, such as "2024", skips the dictionary; "3e" is looked up.
        bool chiffres = true;
        for (QChar c : texte)
            chiffres = chiffres && !c.isLetter();
        if (chiffres || Correct(texte))
            continue;
        cursor = m.debut;
        word = octets;
        return SSCE_MISSPELLED_WORD_RSLT;
    }
    cursor = static_cast<qint32>(str.size());
    return SSCE_END_OF_BLOCK_RSLT;
}

qint32 TMoteurHunspell::SSCE_ReplaceStringWord(qint32, QByteArray& str, qint32 capacity, qint32 cursor,
                                               const QByteArray& word)
{
    for (const OrthoMot& m : OrthoMots(str)) {
        if (m.debut != cursor)
            continue;
        // The resulting length is tested before the change, so on -1 the text is untouched. A
        // cursor that is not exactly on a word's start also ends in -1.
        if (str.size() - m.longueur + word.size() > capacity)
            return -1;
        str.replace(m.debut, m.longueur, word);
        return 0;
    }
    return -1;
}

// With the cursor at 4 in "oui oui", the method removes " oui" and returns 3, the offset where the
// text now closes up.
qint32 TMoteurHunspell::SSCE_DelStringWord(qint32, QByteArray& str, qint32 cursor, QByteArray& deleted)
{
    for (const OrthoMot& m : OrthoMots(str)) {
        if (m.debut != cursor)
            continue;
        // The blanks before the word go with it, so that "le le" becomes "le".
        qint32 debut = m.debut;
        while (debut > 0 && (str.at(debut - 1) == ' ' || str.at(debut - 1) == '\t'))
            --debut;
        deleted = str.mid(debut, m.debut + m.longueur - debut);
        str.remove(debut, deleted.size());
        return debut;
    }
    return -1;
}

qint16 TMoteurHunspell::SSCE_Suggest(qint32, const QByteArray& word, qint16, QList<QByteArray>& suggestions)
{
    suggestions.clear();
    // Without a dictionary there are simply no suggestions, whereas SSCE_CheckString throws.
    if (!Charge())
        return 0;
    for (const std::string& s : FDico->suggest(VersDico(FromAnsi(word)))) {
        const QString texte = DepuisDico(s);
        const QByteArray ansi = ToAnsi(texte);
        // A word the 8-bit text cannot hold is no use to the operator.
        if (FromAnsi(ansi) != texte)
            continue;
        suggestions.append(ansi);
        // The limit counts only suggestions kept, after those that do not survive the 8-bit
        // conversion are skipped.
        if (suggestions.size() == 16)
            break;
    }
    return static_cast<qint16>(suggestions.size());
}

qint16 TMoteurHunspell::SSCE_AddToLex(qint32, qint32, const QByteArray& word, char action,
                                      const QByteArray& other)
{
    const QString cle = FromAnsi(word).toLower();
    // Action 'A' with an empty replacement falls through to the ignored words, so FChanges never
    // holds an empty one.
    if (action == 'A' && !other.isEmpty()) {
        FChanges.insert(cle, other);
    } else {
        FIgnores.insert(cle);
        // FIgnores matches whole words only; adding the word to the dictionary also lets it pass
        // after an elision such as "d'".
        if (Charge())
            FDico->add(VersDico(FromAnsi(word)));
    }
    return 0;
}
