/*
 * Finds the files an HTML page depends on and copies a list of files into a folder.
 * ListeFichiersModeleHTML loads a page and hands it to ListeFichiersParserHTML, which gathers the
 * page and its frame pages, rereads each one for pictures and movies, then adds scripts and style
 * sheets. The helpers share no state beyond the caller's list: the Ajoute routines append to it
 * without repeats, while the routines that build a whole listing empty it first. A parser's file
 * name must be set before its resources are listed, since names in style rules are resolved from
 * it. CopieFichiersAttaches works on any such list, one file per line.
 */
#include "survey/model/fichiersmodele.h"

#include "base/fileoperations.h"
#include "base/logfile.h"
#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "base/tagsearches.h"
#include "base/textfunctions.h"
#include "base/tparsercss.h"
#include "base/ttagparserhtml.h"
#include "base/tunentier.h"
#include "base/tutf8encodingsansbom.h"
#include "platform/lignesfacultatives.h"
#include "platform/tencoding.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/model/scriptsbalises.h"

#include <cctype>
#include <QDir>

namespace {

// Name comparison ignores case. A closing tag is also of type ttTag and carries its slash in the
// name, so it is asked for as "/STYLE" and never matches "STYLE".
bool EstBalise(const TTag* tag, const QString& nom)
{
    return tag->TypeTag() == TTypeTag::ttTag && SameText(tag->Name(), nom);
}

// `nom` taken from `dossierBase` unless it has a drive; a blank base leaves
// it as written.
QString Expande(const QString& nom, const QString& dossierBase)
{
    // An empty name must come back empty, so that an absent reference is not turned into the base
    // folder itself.
    if (nom.isEmpty() || HasDrive(nom) || TrimCtl(dossierBase).isEmpty())
        return nom;
    return CheminAbsolu(dossierBase, nom, SeparateurDe(dossierBase));
}

// Adds the file named by an attribute or a property when it exists.
void AjouteRessource(TStringList& liste, const QString& valeur, const QString& dossierBase)
{
    // A blank value is dropped before it is resolved, so callers may pass an attribute's value
    // without testing it first.
    if (TrimCtl(valeur).isEmpty())
        return;
    const QString fichier = Expande(valeur, dossierBase);
    if (FileExists(fichier) && liste.IndexOf(fichier) < 0)
        liste.Add(fichier);
}

// The entries of a folder in the order the folder search gives them.
QStringList Entrees(const QString& dossier, QDir::Filters filtres)
{
    // Hidden and system entries are included, and names are sorted without regard to case, so
    // listings come out in a stable order. A folder that cannot be found gives an empty list
    // rather than an error.
    const QString local = ResolveExistingPath(dossier);
    if (local.isEmpty() || !DirectoryExists(local))
        return {};
    return QDir(local).entryList(filtres | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                 QDir::Name | QDir::IgnoreCase);
}

// Cuts a path at either kind of slash and drops empty parts, so doubled or trailing separators do
// not upset the comparison: "a\\b/c/" gives a, b, c.
QStringList Parties(const QString& chemin)
{
    QString c = chemin;
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parties = c.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parties;
}

// Goes up once for each folder of the base that is not shared, then down into the destination's
// own folders. With base C:\a\b\m.htm and destination C:\a\c\x.png, the parts are (a, b) and (a,
// c), one is common, and the result is ..\c\x.png. The caller must have checked that both lie on
// the same drive, since the drives are cut off here without being compared.
QString RelatifMemeLecteur(const QString& base, const QString& destination)
{
    const QString lecteur = ExtractFileDrive(base);
    const QStringList b = Parties(ExtractFilePath(base).mid(lecteur.size()));
    const QStringList d = Parties(ExtractFilePath(destination).mid(ExtractFileDrive(destination).size()));
    qsizetype commun = 0;
    // Only the leading run of equal folders counts; a folder of the same name further down, after
    // a difference, is not shared.
    while (commun < b.size() && commun < d.size() && SameText(b[commun], d[commun]))
        ++commun;
    const QString sep = SeparateurDe(base);
    QString r;
    for (qsizetype i = commun; i < b.size(); ++i)
        r += QLatin1String("..") + sep;
    for (qsizetype i = commun; i < d.size(); ++i)
        r += d[i] + sep;
    return r + ExtractFileName(destination);
}

// True for "C:", false for an empty drive or a network share, which lets CheminRelatif tell real
// drive letters from other prefixes.
bool EstLettreLecteur(const QString& lecteur)
{
    return lecteur.size() == 2 && lecteur[1] == QLatin1Char(':');
}

// Percent escapes decoded as UTF-8 bytes; a malformed escape keeps the
// whole value as written, so one bad name does not stop the listing.
QString DecodeUrl(const QString& valeur)
{
    // Bytes are collected first and decoded together at the end because one character may take
    // several escapes: %C3%A9 is two bytes but the single letter é.
    QByteArray octets;
    const QByteArray source = valeur.toUtf8();
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] != '%') {
            octets += source[i];
            continue;
        }
        bool ok = false;
        // The bound lets an escape end exactly at the last character but not run past it: in
        // "a%20" the percent is at 1 and 1 + 2 < 4 holds, while "a%2" leaves ok false and the
        // value is returned as written.
        const int code = i + 2 < source.size() ? source.mid(i + 1, 2).toInt(&ok, 16) : 0;
        // The digits are checked one by one because toInt also accepts a sign or a space, so "%+4"
        // would otherwise pass as a valid escape.
        if (!ok || !std::isxdigit(static_cast<unsigned char>(source[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(source[i + 2])))
            return valeur;
        octets += static_cast<char>(code);
        // Skips the two digits; the loop's own increment then passes the percent sign.
        i += 2;
    }
    return Utf8VersChaine(octets);
}

// Delphi's dequoting: a text that starts with the quote loses it and its
// closing quote (doubled quotes count as one); a text whose closing quote
// is missing stays as it is.
QString DequoteCSS(const QString& s, QChar quote)
{
    if (s.isEmpty() || s[0] != quote)
        return s;
    QString r;
    qsizetype i = 1;
    while (i < s.size()) {
        // A doubled quote is one literal quote and the scan goes on; a single one ends the text.
        // So "a""b" in double quotes gives a"b, and anything after the closing quote is dropped.
        if (s[i] == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                r += quote;
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        r += s[i++];
    }
    const bool finAtteinte = i >= s.size();
    // Reaching the end is normal when the last character is the closing quote, hence the test on
    // s.back(). An opening quote followed by abc and no closing one fails that test and is
    // returned whole, as is an empty quoted text followed by other characters.
    if ((r.isEmpty() || finAtteinte) && s.back() != quote)
        return s;
    return r;
}

void LogCopie(const QString& source, const QString& cible)
{
    WriteLogLine(SFichierNonCopie.arg(source, cible));
}

} // namespace

// The kind of text read settles the encoding, except for kind 1, where IsUTF8 decides. Callers
// must accept null, which stands for the ANSI code page and not for a failure.
const TEncoding* EncodagePageHTML(const T_TagParser& parser)
{
    switch (parser.TypeTexteLu()) {
    case 2:
        return GetUTF8SansBOM();
    case 3:
        return TEncoding::Unicode();
    case 4:
        return TEncoding::BigEndianUnicode();
    case 1:
        return parser.IsUTF8() ? GetUTF8SansBOM() : nullptr;
    default:
        return nullptr;
    }
}

// A non-empty reference wins and dossierBase is then ignored; the two are never combined.
QString CheminComplet(const QString& nom, const QString& reference, const QString& dossierBase)
{
    if (!reference.isEmpty())
        return ResoutCheminFichier(nom, reference);
    return Expande(nom, dossierBase);
}

void AjouteFichierExistant(TStringList& liste, const QString& nom, const QString& reference,
                           const QString& dossierBase)
{
    const QString fichier = CheminComplet(nom, reference, dossierBase);
    if (FileExists(fichier) && liste.IndexOf(fichier) < 0)
        liste.Add(fichier);
}

// The same test Expande uses, so a name accepted here is one that Expande leaves as written.
bool IsCheminAbsolu(const QString& nom)
{
    return HasDrive(nom);
}

QString CheminRelatif(const QString& base, const QString& destination)
{
    const QString lb = ExtractFileDrive(base);
    const QString ld = ExtractFileDrive(destination);
    // Two names without a drive also compare equal here, so two relative names are compared folder
    // by folder as if they started from the same place.
    if (SameText(lb, ld))
        return RelatifMemeLecteur(base, destination);
    // Two letters name two drives; otherwise one side may be a stored name
    // and the other the name the file has here: compare where they lie.
    if (EstLettreLecteur(lb) && EstLettreLecteur(ld))
        return destination;
    // At least one side is not a plain drive letter at this point. Both are converted to native
    // paths so that like is compared with like, and the result is then built from the native
    // names, not from the names passed in.
    const QString nb = ToNativePath(base);
    const QString nd = ToNativePath(destination);
    if (!SameText(ExtractFileDrive(nb), ExtractFileDrive(nd)))
        return destination;
    return RelatifMemeLecteur(nb, nd);
}

void AjouteSansDoublon(const TStringList& source, TStringList& dest)
{
    AjouteLignesAbsentes(source, dest);
}

void LibereObjetsListe(TStringList& liste)
{
    // A list that owns its objects frees them itself in Clear; deleting them here as well would
    // free them twice.
    if (!liste.OwnsObjects()) {
        for (int i = 0; i < liste.Count(); ++i) {
            TObject* objet = liste.Objects(i);
            // The slot is emptied before the delete so that the list never holds a pointer to a
            // freed object.
            liste.PutObject(i, nullptr);
            delete objet;
        }
    }
    liste.Clear();
}

void VideListeFichiers(TStringList& liste)
{
    LibereObjetsListe(liste);
}

// The list is emptied, attached objects included, before anything is checked, so it is empty even
// when the folder name is and false is returned. Any object already attached to it must therefore
// be one that may be deleted.
bool ListeFichiersExtension(const QString& ext, const QString& dossier, TStringList& liste, bool garderExt)
{
    LibereObjetsListe(liste);
    QString e = ext;
    // Both "PRF" and ".PRF" lead to the mask "*.PRF"; an empty extension gets no dot and gives
    // "*", which takes every name.
    if (!TrimCtl(e).isEmpty() && !e.startsWith(QLatin1Char('.')))
        e.prepend(QLatin1Char('.'));
    if (dossier.isEmpty())
        return false;
    const QString d = IncludeTrailingPathDelimiter(dossier);
    const QString masque = QLatin1Char('*') + e;
    for (const QString& nom : Entrees(d, QDir::Files | QDir::Dirs)) {
        if (!CorrespondMasque(nom, masque))
            continue;
        // Only the last extension is cut: "a.b.PRF" is shown as "a.b". The attached object keeps
        // the full name, so the file can still be found from the shortened line.
        const QString affiche = garderExt ? nom : nom.left(nom.size() - ExtractFileExt(nom).size());
        liste.AddObject(affiche, new TUnEntChaine(-1, d + nom));
    }
    return liste.Count() > 0;
}

bool ListeFichiersPRF(const QString& dossier, TStringList& liste)
{
    return ListeFichiersExtension(QStringLiteral(".PRF"), dossier, liste, true);
}

// Appends to the list without emptying it, which the recursion relies on: each subfolder adds to
// what its parent has already listed. A caller wanting a fresh listing must clear the list first.
void ListeFichiersDossier(const QString& dossier, TStringList& liste)
{
    const QString d = IncludeTrailingPathDelimiter(dossier);
    for (const QString& nom : Entrees(d, QDir::Files)) {
        const qsizetype point = nom.indexOf(QLatin1Char('.'));
        // The first dot must come after at least one character, so "page.htm" is taken while
        // "readme" (no dot, -1) and ".profile" (dot at 0) are not. Names holding two dots in a row
        // are left out too.
        if (point > 0 && !nom.contains(QLatin1String("..")) && liste.IndexOf(d + nom) < 0)
            liste.Add(d + nom);
    }
    // Subfolders are walked after the folder's own files, so a folder's files come before those of
    // its subfolders.
    for (const QString& nom : Entrees(d, QDir::Dirs))
        if (!nom.contains(QLatin1Char('.')))
            ListeFichiersDossier(d + nom, liste);
}

// Adds to the list without clearing it and leaves it untouched when the file cannot be read. At
// most one value is taken from each line, the first SRC=" found.
void ListeSourcesScript(const QString& fichier, TStringList& liste)
{
    TStringList lignes;
    if (!LitLignesFacultatives(fichier, lignes))
        return;
    const QString src = QStringLiteral("SRC=\"");
    const QString prefixe = QStringLiteral("FILE:///");
    for (int i = 0; i < lignes.Count(); ++i) {
        // The whole line is upper-cased before the search, so positions and extracted value come
        // from the same string; upper-casing can change a text's length, and offsets must not be
        // carried over to the original line.
        const QString ligne = lignes[i].toUpper();
        const qsizetype p = ligne.indexOf(src);
        if (p < 0)
            continue;
        const qsizetype debut = p + src.size();
        const qsizetype fin = ligne.indexOf(QLatin1Char('"'), debut);
        // Covers both a missing closing quote, where fin is -1, and an empty value, where fin
        // equals debut.
        if (fin <= debut)
            continue;
        QString valeur = DecodeUrl(ligne.mid(debut, fin - debut));
        // The prefix is looked for after decoding, so it is recognised even when part of it was
        // written as escapes; the value is upper-cased again because decoding can bring back
        // lower-case letters.
        if (valeur.toUpper().startsWith(prefixe))
            valeur.remove(0, prefixe.size());
        if (liste.IndexOf(valeur) < 0)
            liste.Add(valeur);
    }
}

// Frames without a SRC are skipped and repeated ones are kept, so a position in the list is not
// the frame's position in the page.
void ListeFramesParser(const T_TagParser& parser, TStringList& liste)
{
    liste.Clear();
    for (int i = 0; i < parser.Count(); ++i) {
        const TTag* tag = parser.GetTag(i);
        if (EstBalise(tag, QStringLiteral("FRAME")) && tag->IndexOfName(QStringLiteral("SRC")) >= 0)
            liste.Add(tag->GetValeur(QStringLiteral("SRC")));
    }
}

// The list is cleared before loading, so a page that cannot be loaded leaves it empty instead of
// holding earlier frames.
void ListeFramesHTML(const QString& fichier, TStringList& liste)
{
    liste.Clear();
    TTagParserHTML parser;
    if (parser.LoadFromFile(ResolveExistingPath(fichier), true))
        ListeFramesParser(parser, liste);
}

QString ExtraitUrlCSS(const QString& valeur)
{
    const qsizetype ouvrant = valeur.indexOf(QLatin1Char('('));
    if (ouvrant < 0)
        return valeur;
    // The closing parenthesis is searched for after the opening one, and the first found ends the
    // name. Without it the value comes back unchanged, as it does without an opening one.
    const qsizetype fermant = valeur.indexOf(QLatin1Char(')'), ouvrant + 1);
    if (fermant < 0)
        return valeur;
    const QString nom = valeur.mid(ouvrant + 1, fermant - ouvrant - 1);
    return nom.startsWith(QLatin1Char('"')) ? DequoteCSS(nom, QLatin1Char('"'))
                                            : DequoteCSS(nom, QLatin1Char('\''));
}

void AjouteUrlCSS(const QString& valeur, TStringList& liste, const QString& reference,
                  const QString& dossierBase)
{
    // Only a value that begins with "url", in any case and after leading blanks, is treated as a
    // file; a plain colour such as red is passed over.
    if (TrimCtl(valeur).startsWith(QLatin1String("url"), Qt::CaseInsensitive))
        AjouteFichierExistant(liste, ExtraitUrlCSS(valeur), reference, dossierBase);
}

void ListeImagesCSS(const TParserCSS& parserCSS, TStringList& liste, const QString& reference,
                    const QString& dossierBase)
{
    for (int i = 0; i < parserCSS.Count(); ++i) {
        const TRDPropertiesCss& proprietes = parserCSS.GetObjCSS(i)->Proprietes();
        for (const auto& propriete : proprietes) {
            if (propriete->TypeProperty() != TRDTypePropertyCSS::tpcCSS)
                continue;
            const QString nom = propriete->Name();
            if (SameText(nom, QStringLiteral("background")) ||
                SameText(nom, QStringLiteral("background-image")))
                AjouteUrlCSS(propriete->Value(), liste, reference, dossierBase);
        }
    }
}

void ListeFlashHTML(const T_TagParser& parser, TStringList& liste, const QString& dossierBase)
{
    // ChercheBlocTag fills debut and fin with the tags that open and close the block, and the next
    // search starts just past fin. The test on Count stops the loop when a block ends on the
    // page's last tag.
    int debut = -1;
    int fin = -1;
    int depart = 0;
    while (depart < parser.Count() &&
           ChercheBlocTag(QStringLiteral("OBJECT"), parser, debut, fin, depart, -1)) {
        for (int i = debut + 1; i < fin; ++i) {
            const TTag* tag = parser.GetTag(i);
            if (EstBalise(tag, QStringLiteral("PARAM")) &&
                SameText(tag->GetValeur(QStringLiteral("name")), QStringLiteral("movie"))) {
                AjouteRessource(liste, tag->GetValeur(QStringLiteral("value")), dossierBase);
                // The first movie parameter settles the block; later parameters of the same OBJECT
                // are not looked at.
                break;
            }
        }
        depart = fin + 1;
    }
}

// Appends to the list in several passes over the page: style rules first, then the BODY, tables,
// IMG and INPUT tags. The order of the list follows these passes, not the order of the tags in the
// page, and each file is added once.
void ListeRessourcesHTML(const T_TagParser& parser, TStringList& liste, const QString& dossierBase)
{
    // Empty when the parser has no file name, in which case CheminComplet falls back on
    // dossierBase for the names found in style rules.
    const QString reference = ExtractFilePath(parser.Fichier());
    bool dansStyle = false;
    for (int i = 0; i < parser.Count(); ++i) {
        const TTag* tag = parser.GetTag(i);
        // Inside a style block only text and the closing tag matter, so this test comes before the
        // others. Each piece of text is parsed as a sheet of its own.
        if (dansStyle) {
            if (EstBalise(tag, QStringLiteral("/STYLE"))) {
                dansStyle = false;
            } else if (tag->TypeTag() == TTypeTag::ttText) {
                TParserCSS css;
                css.Parse(tag->Text());
                ListeImagesCSS(css, liste, reference, dossierBase);
            }
            continue;
        }
        if (tag->TypeTag() != TTypeTag::ttTag)
            continue;
        if (EstBalise(tag, QStringLiteral("STYLE")) &&
            SameText(tag->GetValeur(QStringLiteral("type")), QStringLiteral("text/css"))) {
            dansStyle = true;
        } else if (EstBalise(tag, QStringLiteral("LINK")) &&
                   SameText(tag->GetValeur(QStringLiteral("rel")), QStringLiteral("stylesheet"))) {
            // The sheet is read only for the pictures it names; it is not itself added to the list
            // here.
            const QString feuille =
                CheminComplet(tag->GetValeur(QStringLiteral("href")), reference, dossierBase);
            TParserCSS css;
            if (!css.LoadFromFile(ResolveExistingPath(feuille)))
                continue;
            ListeImagesCSS(css, liste, reference, dossierBase);
        } else if (tag->IndexOfName(QStringLiteral("style")) >= 0) {
            TParserCSS css;
            // A style attribute holds bare declarations with no selector, hence ParseStyle where
            // blocks and linked sheets are parsed whole.
            css.ParseStyle(tag->GetValeur(QStringLiteral("style")));
            ListeImagesCSS(css, liste, reference, dossierBase);
        }
    }

    const int body = ChercheTypeNomTag(TTypeTag::ttTag, QStringLiteral("BODY"), parser, 0, -1, true);
    if (body >= 0)
        AjouteRessource(liste, parser.GetTag(body)->GetValeur(QStringLiteral("background")), dossierBase);

    int debut = -1;
    int fin = -1;
    int depart = 0;
    while (depart < parser.Count() &&
           ChercheBlocTag(QStringLiteral("TABLE"), parser, debut, fin, depart, -1)) {
        // Both ends are included, so the TABLE tag's own background counts along with those of the
        // rows, cells and other tags inside it.
        for (int i = debut; i <= fin; ++i)
            if (parser.GetTag(i)->TypeTag() == TTypeTag::ttTag)
                AjouteRessource(liste, parser.GetTag(i)->GetValeur(QStringLiteral("background")),
                                dossierBase);
        depart = fin + 1;
    }

    for (int i = 0; i < parser.Count(); ++i)
        if (EstBalise(parser.GetTag(i), QStringLiteral("IMG")))
            AjouteRessource(liste, parser.GetTag(i)->GetValeur(QStringLiteral("SRC")), dossierBase);
    for (int i = 0; i < parser.Count(); ++i) {
        const TTag* tag = parser.GetTag(i);
        if (EstBalise(tag, QStringLiteral("INPUT")) &&
            SameText(tag->GetValeur(QStringLiteral("TYPE")), QStringLiteral("IMAGE")))
            AjouteRessource(liste, tag->GetValeur(QStringLiteral("SRC")), dossierBase);
    }
}

// Changes the tags of the parser in memory and writes no file. The files to copy must be collected
// in this same call through liste, because afterwards the folder part of each reference is gone.
void LocaliseRessourcesHTML(T_TagParser& parser, const QString& dossier, TStringList* liste,
                            const QString& dossierBase)
{
    const auto localise = [liste](TTag* tag, const QString& attribut, const QString& depuis) {
        const int i = tag->IndexOfName(attribut);
        if (i < 0)
            return;
        // The full name is worked out from the original value before it is replaced: "img/a.png"
        // is looked up with its folder, then the attribute becomes "a.png". The attribute is
        // rewritten even when the file does not exist or no list was given.
        const QString valeur = tag->GetValeurParam(i);
        const QString fichier = Expande(valeur, depuis);
        if (liste && FileExists(fichier) && liste->IndexOf(fichier) < 0)
            liste->Add(fichier);
        tag->SetValeurParam(i, ExtractFileName(valeur));
    };
    const auto chaque = [&parser, &localise](const QString& nom, const QString& attribut,
                                             const QString& depuis) {
        for (int i = 0; i < parser.Count(); ++i)
            if (EstBalise(parser.GetTag(i), nom))
                localise(parser.GetTag(i), attribut, depuis);
    };

    const int body = ChercheTypeNomTag(TTypeTag::ttTag, QStringLiteral("BODY"), parser, 0, -1, true);
    if (body >= 0)
        localise(parser.GetTag(body), QStringLiteral("background"), dossierBase);
    // ExtractFilePath keeps what precedes the last separator, so dossier must be a file name or a
    // folder ending with a separator: "C:\m\docs\" stays as it is, but "C:\m\docs" would give
    // "C:\m\".
    const QString depuis = ExtractFilePath(dossier);
    chaque(QStringLiteral("IMG"), QStringLiteral("SRC"), depuis);
    chaque(QStringLiteral("TABLE"), QStringLiteral("background"), depuis);
    chaque(QStringLiteral("TD"), QStringLiteral("background"), depuis);
    chaque(QStringLiteral("TR"), QStringLiteral("background"), depuis);
    // INPUT tags cannot go through chaque because only those of type IMAGE have a SRC to rewrite.
    for (int i = 0; i < parser.Count(); ++i) {
        TTag* tag = parser.GetTag(i);
        if (EstBalise(tag, QStringLiteral("INPUT")) &&
            SameText(tag->GetValeur(QStringLiteral("TYPE")), QStringLiteral("IMAGE")))
            localise(tag, QStringLiteral("SRC"), depuis);
    }
    int debut = -1;
    int fin = -1;
    int depart = 0;
    while (depart < parser.Count() &&
           ChercheBlocTag(QStringLiteral("OBJECT"), parser, debut, fin, depart, -1)) {
        for (int i = debut + 1; i < fin; ++i) {
            TTag* tag = parser.GetTag(i);
            if (EstBalise(tag, QStringLiteral("PARAM")) &&
                SameText(tag->GetValeur(QStringLiteral("name")), QStringLiteral("movie"))) {
                localise(tag, QStringLiteral("value"), depuis);
                break;
            }
        }
        depart = fin + 1;
    }
}

// Results are gathered in local lists and copied to liste at the end, pages before resources. The
// parser supplies its frames, scripts and style sheets; pictures and movies come from the page
// files, which are read again from disk.
bool ListeFichiersParserHTML(const T_TagParser& parser, TStringList& liste, const QString& dossierBase)
{
    TStringList pages;
    const auto ajoutePage = [&pages, &dossierBase](const QString& nom) {
        const QString fichier = Expande(nom, dossierBase);
        // Dropping repeats keeps a page shown in two frames from being read twice, and a frame
        // whose file is missing is left out without an error.
        if (!fichier.isEmpty() && FileExists(fichier) && pages.IndexOf(fichier) < 0)
            pages.Add(fichier);
    };
    if (!parser.Fichier().isEmpty())
        ajoutePage(parser.Fichier());
    TStringList frames;
    ListeFramesParser(parser, frames);
    for (int i = 0; i < frames.Count(); ++i)
        ajoutePage(frames[i]);

    TStringList ressources;
    // The page list no longer grows here, so frames found inside a frame page are not followed.
    for (int i = 0; i < pages.Count(); ++i) {
        TTagParserHTML page;
        page.LoadFromFile(ResolveExistingPath(pages[i]), true);
        // Names found in the page are given from its folder as it was named.
        page.SetFichier(pages[i]);
        const QString dossierPage = ExtractFilePath(pages[i]);
        ListeRessourcesHTML(page, ressources, dossierPage);
        ListeFlashHTML(page, ressources, dossierPage);
    }
    GetScriptsBalises(parser, ressources);
    GetFeuillesStyleBalises(parser, ressources);

    liste.Clear();
    liste.AddStrings(pages);
    liste.AddStrings(ressources);
    return true;
}

bool ListeFichiersModeleHTML(const QString& fichier, TStringList& liste)
{
    TTagParserHTML parser;
    if (!parser.LoadFromFile(ResolveExistingPath(fichier), true))
        return false;
    // The page was loaded under its resolved path; the name the caller gave is put back so that
    // the listed names start from it. When loading fails, the function has already returned with
    // the list untouched.
    parser.SetFichier(fichier);
    return ListeFichiersParserHTML(parser, liste, ExtractFilePath(fichier));
}

// One bad line does not stop the others: every line is tried and the result only tells whether a
// copy failed. raison is left untouched when none did.
bool CopieFichiersAttaches(const TStringList& liste, const QString& dossier, bool garderArborescence,
                           bool ecraser, QString* raison)
{
    const QString d = IncludeTrailingPathDelimiter(dossier);
    bool resultat = true;
    for (int i = 0; i < liste.Count(); ++i) {
        const QString ligne = liste[i];
        if (TrimCtl(ligne).isEmpty())
            continue;
        QString source = ligne;
        QString cible = d + ExtractFileName(ligne);
        const qsizetype egal = ligne.indexOf(QLatin1Char('='));
        // The first "=" splits the line, so a target may hold that sign but a source may not. With
        // nothing but blanks after it, the line is not split and is taken whole as a file name.
        // For "a.png=pics\b.png" copied into D:\out, the target is D:\out\pics\b.png with
        // garderArborescence and D:\out\b.png without.
        if (egal >= 0 && !SupprimeBlancs(ligne.mid(egal + 1)).isEmpty()) {
            source = ligne.left(egal);
            const QString valeur = ligne.mid(egal + 1);
            if (garderArborescence) {
                cible = Expande(valeur, d);
                // Only this branch can name a subfolder that does not exist yet, so the folders
                // are created before the copy.
                ForceDirectories(ExtractFilePath(cible));
            } else {
                cible = d + ExtractFileName(valeur);
            }
        }
        // A relative source is looked for in the destination folder, so files lying elsewhere must
        // be listed by their full names.
        source = Expande(source, d);
        if (!FileExists(source)) {
            WriteLogLine(SFichierInexistant.arg(source));
            continue;
        }
        QString pourquoi;
        if (!CopieFichier(source, cible, ecraser ? 1 : 0, &pourquoi)) {
            LogCopie(source, cible);
            // resultat is still true only at the first failure, which is why this test must come
            // before it is set to false: later failures are logged but do not replace the first
            // reason.
            if (resultat && raison != nullptr)
                *raison = pourquoi;
            resultat = false;
        }
    }
    return resultat;
}
