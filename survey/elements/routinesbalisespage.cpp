/*
 * Gathers the small text, path and table helpers used when a page is generated, and the routines
 * that write its default styles and part of its scripts. Most append lines to a list the caller
 * owns, so the order of the calls is the order in the page. The script writers produce code that
 * relies on functions defined elsewhere in the page, such as getCookie or scoresrep. Values cross
 * into that code as text, so the names and number formats written here form a contract with those
 * functions.
 */
#include "survey/elements/routinesbalisespage.h"

#include "base/pathfunctions.h"
#include "base/tlist2int.h"
#include "base/tlistint.h"
#include "base/webtext.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tobjinfostructuredv.h"
#include "survey/scripts/scriptsinteractifs.h"

#include <QSet>

// The tags are closed in the reverse order of their opening so that they nest properly: bold
// "a\r\nb" gives "<B>a<BR>b</B>". The text is not escaped, so markup in it reaches the page as
// markup.
QString StylePoliceTexteHTML(const QString& Texte, const TFont& Police)
{
    const TFontStyles style = Police.Style();
    QString s;
    if (style.testFlag(TFontStyle::fsItalic))
        s += QLatin1String("<I>");
    if (style.testFlag(TFontStyle::fsBold))
        s += QLatin1String("<B>");
    if (style.testFlag(TFontStyle::fsStrikeOut))
        s += QLatin1String("<STRIKE>");
    // Only the pair \r\n becomes a line break; a lone \n stays as it is. The copy is needed
    // because replace() changes the string it is called on.
    s += QString(Texte).replace(QLatin1String("\r\n"), QLatin1String("<BR>"));
    if (style.testFlag(TFontStyle::fsStrikeOut))
        s += QLatin1String("</STRIKE>");
    if (style.testFlag(TFontStyle::fsBold))
        s += QLatin1String("</B>");
    if (style.testFlag(TFontStyle::fsItalic))
        s += QLatin1String("</I>");
    return s;
}

// The extension is replaced, not added: "page.txt" gives "page.HTM". It is in capitals, which
// counts on a file system that distinguishes case.
QString GetNomFichierHTM(const QString& Fichier)
{
    return ChangeFileExt(Fichier, QStringLiteral(".HTM"));
}

QString InsereAvantExtension(const QString& Fichier, const QString& Suffixe)
{
    return AjouteSuffixeNom(Fichier, Suffixe);
}

// Base is a folder, not a file. With "C:\data\forms", "..\img\a.png" gives "C:\data\img\a.png" and
// "img\a.png" gives "C:\data\forms\img\a.png". A path with a drive comes back unchanged, and one
// shorter than three characters is not interpreted.
QString ResoutCheminRelatif(const QString& Base, const QString& Relatif)
{
    if (Relatif.size() < 3)
        return Relatif;
    QString base = Base;
    if (base.endsWith(QLatin1Char('\\')))
        base.chop(1);
    // An empty base splits into one empty part; removing it leaves no parts, and the relative path
    // is then returned alone.
    QStringList parties = base.split(QLatin1Char('\\'));
    if (!parties.isEmpty() && parties.last().isEmpty())
        parties.removeLast();
    QString r = Relatif;
    const bool lecteur = HasDrive(r);
    if (!lecteur)
        r.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (parties.isEmpty() || r.size() <= 2)
        return r;
    // Tested before the single dot, which would also match. Putting the rest in place of the last
    // folder goes up one level; a second ".." stays in the result, as in "C:\data\..\x".
    if (r.startsWith(QLatin1String(".."))) {
        r.remove(0, 2);
        if (r.startsWith(QLatin1Char('\\')))
            r.remove(0, 1);
        parties.last() = r;
        return parties.join(QLatin1Char('\\'));
    }
    if (r.startsWith(QLatin1Char('.'))) {
        r.remove(0, 1);
        if (r.startsWith(QLatin1Char('\\')))
            r.remove(0, 1);
        parties.append(r);
        return parties.join(QLatin1Char('\\'));
    }
    if (lecteur)
        return r;
    return parties.join(QLatin1Char('\\')) + QLatin1Char('\\') + r;
}

QString RetireDelimiteurs(const QString& Texte, QChar Delimiteur)
{
    // The length test keeps a lone delimiter from serving as both ends. One pair is removed at
    // most, and two delimiters alone give an empty text.
    if (Texte.size() >= 2 && Texte.front() == Delimiteur && Texte.back() == Delimiteur)
        return Texte.mid(1, Texte.size() - 2);
    return Texte;
}

// Lignes is cleared before Texte is read, so Texte must not refer to one of its lines.
void DecoupeTexte(const QString& Texte, TStringList& Lignes, QChar Separateur)
{
    Lignes.Clear();
    const QStringList morceaux = Texte.split(Separateur);
    // Only the last piece is dropped when empty: "a;;b;" cut at ";" gives "a", "" and "b", and an
    // empty text gives no line.
    for (int i = 0; i < morceaux.size(); ++i)
        if (i < morceaux.size() - 1 || !morceaux[i].isEmpty())
            Lignes.Add(morceaux[i]);
}

// Case is ignored and the first line that contains the text wins. An empty text is contained in
// any line, so it returns 0 unless the list is empty.
int IndexOfTexteContenu(const QString& Texte, const TStringList& Lignes)
{
    const QString cherche = Texte.toUpper();
    for (int i = 0; i < Lignes.Count(); ++i)
        if (Lignes[i].toUpper().contains(cherche))
            return i;
    return -1;
}

// Counts values, not entries: first integers 3, 3 and 5 give 2.
int GetNbEntiers1Distincts(const TList2Int& Liste)
{
    QSet<qint32> vus;
    for (int i = 0; i < Liste.Count(); ++i)
        vus.insert(Liste.GetEntier1(i));
    return static_cast<int>(vus.size());
}

// Gives a cell an identifier made of the table's position, the column and the row, such as
// "CellTab_12_0_3". An identifier already set is kept, so that scripts referring to it go on
// working.
void MetIDCelluleTableau(TStringList& Params, int Col, int Row, const TDVDebTableau& Tableau)
{
    const int i = Params.IndexOfName(QStringLiteral("ID"));
    QString valeur = i >= 0 ? Params.ValueFromIndex(i) : QString();
    // The value is stored with its quotes; without removing them, ID="" would pass for an
    // identifier.
    valeur.remove(QLatin1Char('"'));
    if (!valeur.trimmed().isEmpty())
        return;
    const QString id = QStringLiteral("\"CellTab_%1_%2_%3\"").arg(Tableau.AbsoluteIndex()).arg(Col).arg(Row);
    // Replacing the existing entry avoids a second ID attribute in the same tag.
    if (i >= 0)
        Params.Put(i, QStringLiteral("ID=") + id);
    else
        Params.Add(QStringLiteral("ID=") + id);
}

// Index is only meaningful when the result is true; it may have been written even when the answer
// is false.
bool ChercheDebTableauParent(const TObjetDV& Element, int& Index)
{
    const IDocumentDV* document = Element.DocumentDV();
    if (!document)
        return false;
    // The document's walk over its elements notes in each the table it
    // stands in (a table's start opens it, its end closes it): asking costs
    // nothing, where walking back over every element before made a page's
    // generation grow with the square of its number questions. A table's
    // start stands in its own table: its parent is looked for as before.
    if (!dynamic_cast<const TDVDebTableau*>(&Element)) {
        // The getter only creates the note when it is missing.
        const TObjInfoStructureDV* structure = const_cast<TObjetDV&>(Element).GetObjInfoStructure();
        const TObjetDV* tableau = structure ? structure->Tableau() : nullptr;
        if (!tableau)
            return false;
        Index = tableau->AbsoluteIndex();
        // The note is checked against the document: the table has to stand before the element and
        // still be the object found at that position.
        return Index >= 0 && Index < Element.AbsoluteIndex() && document->GetObjetDV(Index) == tableau;
    }
    // The first table mark met going back decides. For a start at 5, another start at 2 with no
    // mark between them gives 2; an end at 4 gives no parent.
    for (int i = Element.AbsoluteIndex() - 1; i >= 0 && i < document->Count(); --i) {
        const TObjetDV* o = document->GetObjetDV(i);
        if (dynamic_cast<const TDVFinTableau*>(o))
            return false;
        if (dynamic_cast<const TDVDebTableau*>(o)) {
            Index = i;
            return true;
        }
    }
    return false;
}

// Couleur is left untouched when there is no table or the column has no entry, so the caller can
// set its default beforehand.
bool GetCouleurColonneTableau(const TDVDebTableau* Tableau, int NoCol, TColor& Couleur)
{
    if (!Tableau)
        return false;
    const int i = Tableau->LColHTML().IndexOfNoCol(NoCol);
    if (i < 0)
        return false;
    Couleur = Tableau->LColHTML().Items(i)->Couleur;
    return true;
}

// One row per question with its two tokens side by side: 12 gives [Q12] and [V12]. An empty list
// still gives an empty table.
void GenTableauJetonsQV(const TListInt& Questions, TStringList& Lignes)
{
    Lignes.Add(QStringLiteral("<TABLE>"));
    for (int i = 0; i < Questions.Count(); ++i) {
        const QString n = QString::number(Questions.GetEntier(i));
        Lignes.Add(QStringLiteral(" <TR>"));
        Lignes.Add(QStringLiteral("  <TD>"));
        Lignes.Add(QStringLiteral("   [Q") + n + QLatin1Char(']'));
        Lignes.Add(QStringLiteral("  </TD>"));
        Lignes.Add(QStringLiteral("  <TD>"));
        Lignes.Add(QStringLiteral("   [V") + n + QLatin1Char(']'));
        Lignes.Add(QStringLiteral("  </TD>"));
        Lignes.Add(QStringLiteral(" </TR>"));
    }
    Lignes.Add(QStringLiteral("</TABLE>"));
}

// Closes, innermost first, a cell, a row and a table that the caller has left open.
void FermeTableauHTML(TStringList& Lignes)
{
    Lignes.Add(QStringLiteral("</TD>"));
    Lignes.Add(QStringLiteral("</TR>"));
    Lignes.Add(QStringLiteral("</TABLE>"));
}

// Turns the lines Premier to Dernier into script writes placed under the question's display
// condition. The range needs at least two lines and has to lie inside the list, otherwise nothing
// changes.
void EncadreAffichageConditionnelJvs(TStringList& Lignes, int Premier, int Dernier, int NoQuest,
                                     TLDVNode* Document)
{
    if (!Document || Premier == -1 || Premier >= Dernier || Premier < 0 || Dernier >= Lignes.Count())
        return;
    const QString condition = Document->OptionDoc().LstAffCond().ConditionHTML(NoQuest);
    // Without a condition the row is always shown; "if () {" would break the
    // whole page script.
    if (condition.trimmed().isEmpty())
        return;
    // Each line becomes a statement of its own; escaping keeps quotes in the HTML from ending the
    // script string.
    for (int i = Premier; i <= Dernier; ++i)
        Lignes.Put(i, QStringLiteral("document.write('") + EchappeChaineJvs(Lignes[i], false) +
                          QStringLiteral("')"));
    // Both lines are inserted at Premier, so the second pushes the first down and <SCRIPT> ends up
    // above the "if". With seven lines and the range 4 to 6, the writes move to 6 to 8 and the
    // closing lines land at 9 and 10.
    Lignes.Insert(Premier, QStringLiteral("if (%1) {").arg(condition));
    Lignes.Insert(Premier, QStringLiteral("<SCRIPT>"));
    // The closing lines go to the end of the list, so the range has to end with its last line.
    Lignes.Add(QStringLiteral("}"));
    Lignes.Add(QStringLiteral("</SCRIPT>"));
}

void GenStyleCSSDefaut(TStringList& Lignes)
{
    Lignes.Add(QStringLiteral("<style type=\"text/css\">"));
    Lignes.Add(QStringLiteral("<!--"));
    // Shared by the four text classes, so that they differ only in alignment.
    const QString texte = QStringLiteral("font-size:10pt;font-style:normal;font-family:sans-serif;");
    Lignes.Add(QStringLiteral(".TextMulti {") + texte + QStringLiteral("}"));
    Lignes.Add(QStringLiteral(".TextRight {") + texte + QStringLiteral("text-align:right;}"));
    Lignes.Add(QStringLiteral(".TextCenter {") + texte + QStringLiteral("text-align:center;}"));
    Lignes.Add(QStringLiteral(".TextJustify {") + texte + QStringLiteral("text-align:justify;}"));
    Lignes.Add(QStringLiteral(".StyleHint {position:absolute;visibility:hidden;}"));
    Lignes.Add(
        QStringLiteral(".zonecalque {margin:-1px;background-color:gray;position:absolute;left:0px;top:0px;"
                       "height:100%;width:100%;opacity:0.5;filter:alpha(opacity=50);}"));
    // Its size is zero, so it covers nothing until something on the page gives it dimensions.
    Lignes.Add(
        QStringLiteral(".cssLoading {background-image:url('loading.gif');background-repeat:no-repeat;"
                       "background-position:center;background-color:silver;position:absolute;width:0px;"
                       "height:0px;z-index:9999;opacity:0.5;filter:alpha(opacity=50);}"));
    Lignes.Add(QStringLiteral(".tagCloudCSS {font-family:verdana;font-size:12pt;font-weight:bold;float:left;"
                              "margin:5px;margin-left:10px;}"));
    // Makes a container enclose its floating children, such as the words styled just above;
    // otherwise it would collapse around them.
    Lignes.Add(QStringLiteral(
        ".forceclear:after {content:\" \";visibility:hidden;display:block;height:0;clear:both;}"));
    Lignes.Add(
        QStringLiteral(".marlNoSelect {-webkit-user-select:none;-moz-user-select:none;-ms-user-select:none;"
                       "user-select:none;}"));
    Lignes.Add(QStringLiteral("-->"));
    Lignes.Add(QStringLiteral("</style>"));
}

QString EncodeJetonScore(int NoQuest, int NoRep, double Score)
{
    // Each character of "Q<n>R<i>S<score>" through a fixed table, so that
    // the token does not show the scores in the page as plain numbers.
    const QString clair =
        QStringLiteral("Q%1R%2S%3").arg(NoQuest).arg(NoRep).arg(QString::number(Score, 'g', 15));
    // The two strings run in parallel, a character being replaced by the one at the same position.
    // They have to keep the same length, and any change has to be matched by the script that reads
    // the tokens.
    static const QString source = QStringLiteral("0123456789QRS-.e+");
    static const QString cible = QStringLiteral("KXMBTZHWPDqrsnpya");
    QString jeton;
    for (QChar c : clair) {
        const qsizetype i = source.indexOf(c);
        // A character outside the table goes through unchanged.
        jeton += i >= 0 ? cible.at(i) : c;
    }
    return jeton;
}

// Writes two statements: the first puts the question's result in `tmp`, the second adds it to the
// variable named by Total. They have to stay together because each question reuses `tmp`, and
// Total has to exist in the script beforehand.
void GenJvsScoreQuestion(TStringList& Lignes, const TScoreQuali& Question, const QString& Total)
{
    const int n = Question.NoQuest;
    // Each answer's token; an answer without a score has none, so that it
    // counts in no mode.
    QStringList jetons;
    // Answers are numbered from 1 in the token but stored from 0. A SansScore list shorter than
    // the scores means that the remaining answers do have one.
    for (int i = 1; i <= Question.ScoresReponses.size(); ++i)
        jetons.append(Question.SansScore.value(i - 1, false)
                          ? QStringLiteral("null")
                          : u'"' + EncodeJetonScore(n, i, Question.ScoresReponses.at(i - 1)) + u'"');
    // The answers are read from the question's fields as the page's
    // controls read them (boxes, radios, lists, hidden fields of pictures,
    // maps and blocks alike): one answer or several, the same rule.
    Lignes.Add(QStringLiteral("tmp = scoresrep(%1,%2,%3,[%4],%5)")
                   .arg(ChaineJvs(Question.Nom.isEmpty() ? QStringLiteral("Q%1").arg(n) : Question.Nom),
                        Question.Rangs ? QStringLiteral("true") : QStringLiteral("false"),
                        Question.UneSeule ? QStringLiteral("true") : QStringLiteral("false"),
                        jetons.join(u','))
                   .arg(n));
    // All or nothing compares the sum with the largest total as the number
    // it is, as data entry compares numbers.
    Lignes.Add(QStringLiteral("%1 = %1 + FmScoreMode(tmp,%2,%3)")
                   .arg(Total)
                   .arg(int(Question.Mode))
                   .arg(NombreJvs(Question.TotalMax)));
}

// Writes the browser function that prints a heading with stored texts, the date, the start and
// estimated end times and the number of questions. Each theme supplies its question count and the
// seconds allowed per question. The function uses document.write, so it has to be called while the
// page is loading.
void GenJvsChargementTete(TStringList& Lignes, const TList2Int& Themes)
{
    const int k = Themes.Count();
    Lignes.Add(QStringLiteral("function ChargementTete ()"));
    Lignes.Add(QStringLiteral("{"));
    Lignes.Add(QStringLiteral(" function deuxChiffres(x) { return (x < 10 ? \"0\" : \"\") + x; }"));
    Lignes.Add(QStringLiteral(" var i = parseInt(getCookie(\"Tk\"), 10);"));
    Lignes.Add(QStringLiteral(" if (isNaN(i)) i = 0;"));
    // The leading 0 keeps both sums valid script when there is no theme.
    QStringList duree{QStringLiteral("0")};
    QStringList questions{QStringLiteral("0")};
    // In the script TQ and part count from 1 but quest from 0. A theme whose part is not "1" keeps
    // quest at 0 and so adds neither time nor questions.
    for (int j = 1; j <= k; ++j) {
        Lignes.Add(QStringLiteral(" var TQ%1 = %2;").arg(j).arg(Themes.GetEntier1(j - 1)));
        Lignes.Add(QStringLiteral(" var quest%1 = 0;").arg(j - 1));
        Lignes.Add(QStringLiteral(" var part%1 = readPartTheme(%1);").arg(j));
        Lignes.Add(QStringLiteral(" if (part%1 == \"1\") quest%2 = TQ%1;").arg(j).arg(j - 1));
        duree.append(QStringLiteral("quest%1*%2").arg(j - 1).arg(Themes.GetEntier2(j - 1)));
        questions.append(QStringLiteral("quest%1").arg(j - 1));
    }
    Lignes.Add(QStringLiteral(" var d = new Date();"));
    // getMonth() counts from 0, hence the added 1.
    Lignes.Add(
        QStringLiteral(" var jour = d.getDate(); var mois = d.getMonth() + 1; var an = d.getFullYear();"));
    Lignes.Add(QStringLiteral(" var hd = d.getHours(); var md = d.getMinutes();"));
    // For one theme of 10 questions at 120 seconds, Tmp is 0 + 10*120 = 1200, or 20 minutes.
    // Started at 23:50, mf is 70, hf is 24 % 24 = 0 and mf then becomes 10, so the end shows as
    // 00:10. The hour has to be computed before mf is reduced.
    Lignes.Add(QStringLiteral(" var Tmp = %1;").arg(duree.join(QStringLiteral(" + "))));
    Lignes.Add(QStringLiteral(" var mf = md + Math.floor(Tmp / 60);"));
    // A questionnaire that runs past midnight ends at an hour of the next
    // day, not at "25:10".
    Lignes.Add(QStringLiteral(" var hf = (hd + Math.floor(mf / 60)) % 24;"));
    Lignes.Add(QStringLiteral(" mf = mf % 60;"));
    Lignes.Add(QStringLiteral(" var textes = [];"));
    Lignes.Add(QStringLiteral(" for (var c = 0; c < i; c++) {"));
    // The lookup has two stages: the cookies named "0", "1" and so on hold the name of the cookie
    // with the text. Missing texts and those of a single character are left out.
    Lignes.Add(QStringLiteral("  var t = getCookie(getCookie(String(c)));"));
    Lignes.Add(QStringLiteral("  if (t && t.length > 1) textes.push(t);"));
    Lignes.Add(QStringLiteral(" }"));
    Lignes.Add(QStringLiteral(" var s = textes.join(\" - \");"));
    Lignes.Add(QStringLiteral(" s += \" - Date : \" + jour + \"/\" + mois + \"/\" + an;"));
    Lignes.Add(
        QStringLiteral(" s += \" - Heure de début : \" + deuxChiffres(hd) + \":\" + deuxChiffres(md);"));
    Lignes.Add(QStringLiteral(" s += \" - Heure de fin : \" + deuxChiffres(hf) + \":\" + deuxChiffres(mf);"));
    // `i` held the number of stored texts until here and now takes the question total, so this has
    // to follow the loop.
    Lignes.Add(QStringLiteral(" i = %1;").arg(questions.join(QStringLiteral(" + "))));
    Lignes.Add(QStringLiteral(" s += \" - Nombre de questions : \" + i;"));
    Lignes.Add(QStringLiteral(" document.write(\"<b><font color=\\\"#FFFFFF\\\">\" + s + \"</font></b>\");"));
    Lignes.Add(QStringLiteral("}"));
}
