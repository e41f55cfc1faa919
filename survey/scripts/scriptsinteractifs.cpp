/*
 * Builds the script and style lines of interactive answer pages, each emitter appending to the
 * list it is given. Most copy one fixed library through AjouteScriptRessource; the others depend
 * on the document's options, the page's flags or a total. Texts and numbers placed in script
 * literals go through ChaineJvs and NombreJvs. The hint and warning box functions return HTML
 * pieces instead of writing lines. The two preview scripts look first for a replacement in the
 * document's script folder. EnregistreEmetteursInteractifs registers the emitters by name, each
 * wrapped to take what it needs from a TContexteEmetteur.
 */
#include "survey/scripts/scriptsinteractifs.h"

#include "base/t_tagparser.h"
#include "base/tagsearches.h"
#include "base/webtext.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/scripts/scriptscommuns.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

// QString::number ignores the regional settings, so 12.5 gives 12.5 and never 12,5. From 1e15
// upwards the exponent form appears (1e+15), which a script reads as the same number. The value
// must be finite, since infinity and NaN come out as words.
QString NombreJvs(double Valeur)
{
    // 'g' with 15 digits never groups and always writes a point.
    return QString::number(Valeur, 'g', 15);
}

// The result carries its own quotes, so callers add none. It can be several literals joined by
// "+", so it is an expression: put it in parentheses before calling a method on it.
QString ChaineJvs(const QString& Texte)
{
    // Escaping comes first, because the quotes inserted by the next replacement must stay bare to
    // close and reopen the literal.
    QString r = EchappeChaineJvs(Texte, true);
    // Any case of a SCRIPT tag would end the page's script element.
    static const QRegularExpression balise(QStringLiteral("<(/?)(script)"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The literal is cut in two inside the tag name: <script becomes <"+"script. The HTML parser
    // no longer sees a tag, while the script joins the halves back into the same text. The second
    // group keeps the case as it was written.
    r.replace(balise, QStringLiteral("<\\1\"+\"\\2"));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

void GenJvsScore(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("score.js"));
}

// QuestRep stores its first parameter Qust under the property Quest, so scripts that use the
// object must read Quest.
void GenJvsQuestRep(TStringList& Lines, double Total)
{
    Lines.Add(QStringLiteral("var Total"));
    // A total of 12.5 gives var TotalMax=12.5. The two var lines end without a semicolon, so each
    // has to stay on a line of its own.
    Lines.Add(QStringLiteral("var TotalMax=") + NombreJvs(Total));
    Lines.Add(QStringLiteral("function QuestRep(Qust,Rep){"));
    Lines.Add(QStringLiteral("  this.Quest=Qust;"));
    Lines.Add(QStringLiteral("  this.Rep=Rep;"));
    Lines.Add(QStringLiteral("}"));
}

void GenJvsTraiteDonnee(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("traitedonnee.js"));
}

void GenJvsCheckb(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("checkb.js"));
}

void GenJvsRadioB(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("radiob.js"));
}

void GenJvsComboB(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("combob.js"));
}

void GenJvsOrdonnee(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("ordonnee.js"));
}

void GenJvsCtrlQualiItem(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("ctrlqualiitem.js"));
}

void GenJvsSelectRepQualiClass(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("selectrepqualiclass.js"));
}

void GenJvsTagCloud(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("tagcloud.js"));
}

void GenJvsFlashQuest(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("flashquest.js"));
}

void GenJvsValeursOrdonnees(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("valeursordonnees.js"));
}

void GenJvsImageMap(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("imagemap.js"));
}

// The choice between the two libraries follows the document's option, so callers and the
// registration use one name for both.
void GenJvsCurseursRank(TLDVNode& Document, TStringList& Lines)
{
    AjouteScriptRessource(Lines, Document.OptionDoc().UseDvsObjectsJs()
                                     ? QStringLiteral("curseursrankobjets.js")
                                     : QStringLiteral("curseursrank.js"));
}

void GenJvsCurseursImage(TStringList& Lines)
{
    AjouteScriptRessource(Lines, QStringLiteral("curseursimage.js"));
}

// ---- popups ---------------------------------------------------------------------

namespace {

// Line breaks out and double quotes turned into apostrophes: the text then
// sits in one script string and in attributes written with apostrophes.
QString AplatitHTMLInteractif(QString Texte)
{
    // Line breaks are dropped without a space in their place, so words parted only by a break are
    // joined: "a", break, "b" gives "ab".
    Texte.remove(QLatin1Char('\r'));
    Texte.remove(QLatin1Char('\n'));
    Texte.replace(QLatin1Char('"'), QLatin1Char('\''));
    return Texte;
}

} // namespace

// An empty result covers three cases: the option is off, no file name is set, or the named file
// does not exist. Callers need only test for empty.
QString FichierModeleBulle(TLDVNode& Document)
{
    const TOptionDoc& options = Document.OptionDoc();
    if (!options.UseModeleBulleAideInformation || options.ModeleBulleAideInformation.isEmpty())
        return {};
    const QString fichier = Document.GetCheminFichierDocument(options.ModeleBulleAideInformation);
    return FileExists(fichier) ? fichier : QString();
}

// Tries the model file first. If there is no file, no BODY tag or no "[]" in the body, it falls
// through to the box built from the options, with AvecModele left false. Callers must test
// AvecModele to know which fields are filled.
TContenuBulle ContenuBulleAide(TLDVNode& Document)
{
    TOptionDoc& options = Document.OptionDoc();
    TContenuBulle r;
    const QString fichier = FichierModeleBulle(Document);
    if (!fichier.isEmpty()) {
        T_TagParser parser;
        parser.LoadFromFile(fichier, true);
        // This has to run before the body is cut out, because GetTextCut reads from the same
        // parser and would miss a later change.
        LocaliseRessourcesHTML(parser, fichier, nullptr, ExtractFilePath(fichier));
        const int debut = ChercheTypeNomTag(TTypeTag::ttTag, QStringLiteral("BODY"), parser, 0, -1, true);
        // The search for the closing tag starts just after the opening one and is skipped when
        // there is no opening tag.
        const int fin = debut >= 0 ? ChercheTypeNomTag(TTypeTag::ttTag, QStringLiteral("/BODY"), parser,
                                                       debut + 1, -1, true)
                                   : -1;
        if (debut >= 0) {
            // The cut leaves out both BODY tags: with BODY at 5 and /BODY at 20 it takes 6 to 19.
            // Without a closing tag, fin is negative and the cut runs to the last element.
            const QString corps = parser.GetTextCut(debut + 1, fin > debut ? fin - 1 : parser.Count() - 1);
            // A body without the "[]" mark has no place for the message, so the model is passed
            // over.
            if (corps.contains(QLatin1String("[]"))) {
                r.AvecModele = true;
                r.Modele = AplatitHTMLInteractif(corps);
                return r;
            }
        }
    }
    QString police = PoliceVersFormatHTML(options.PoliceBulleAideInformation);
    // The font text does not pass through AplatitHTMLInteractif, so its double quotes are turned
    // into apostrophes here. The table's own attributes are written without quotes for the same
    // use in a script string.
    police.replace(QLatin1Char('"'), QLatin1Char('\''));
    // A size of 50 gives "50" when it counts pixels and "50%" otherwise.
    const QString largeur = QString::number(options.TailleBulleAideInformation) +
                            (options.IsTailleBulleAideInformationPixel ? QString() : QStringLiteral("%"));
    // Both marks are filled by one call to arg, so the percent sign that may end the width is not
    // taken for a mark.
    const QString table =
        QStringLiteral("<table width=%1 border=0 cellpadding=2 cellspacing=1><tr><td bgcolor=#%2>")
            .arg(largeur, CouleurEnHexa(options.CouleurBulleAideInformation));
    // The font text is split around "%s", where the message goes: the part before it ends Avant
    // and the part after it, two characters further on, starts Apres. Without the mark the whole
    // text goes into Avant and Apres only closes the table.
    const qsizetype marque = police.indexOf(QLatin1String("%s"));
    r.Avant = table + (marque >= 0 ? police.left(marque) : police);
    r.Apres = (marque >= 0 ? police.mid(marque + 2) : QString()) + QStringLiteral("</td></tr></table>");
    return r;
}

// The template must keep its "[]", which the page script replaces by the message; only the first
// one is replaced. Its closing link calls ClosePopupAideOblig, so it works only on pages that
// carry the script of GenJvsPopupAideOblig.
QString GetHTMLPopupAideOblig()
{
    return QStringLiteral(
        "<table width=\"360\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"border:1px solid "
        "#CC9900\">\n"
        "<tr><td bgcolor=\"#CC9900\"><table width=\"100%\" border=\"0\" cellpadding=\"2\" "
        "cellspacing=\"0\"><tr>\n"
        "<td><font face=\"Verdana\" size=\"1\" color=\"#FFFFFF\"><b>Avertissement</b></font></td>\n"
        "<td align=\"right\"><a href=\"javascript:ClosePopupAideOblig()\"><font face=\"Verdana\" size=\"1\" "
        "color=\"#FFFFFF\">fermer</font></a></td>\n"
        "</tr></table></td></tr>\n"
        "<tr><td bgcolor=\"#F5E7B1\"><font face=\"Verdana\" size=\"1\">[]</font></td></tr>\n"
        "</table>\n");
}

// The written functions need an element with the id IdAideOblig and do nothing without it. They
// also call getInfoCoordObj and PositionnerElementY, which the page must get from another script.
void GenJvsPopupAideOblig(TStringList& Lines, TLDVNode& /*Document*/)
{
    Lines.Add(QStringLiteral("function PopUpAideOblig(msg){"));
    Lines.Add(QStringLiteral("  var Boite=document.getElementById(\"IdAideOblig\");"));
    Lines.Add(QStringLiteral("  if (!Boite) return;"));
    // Flattening comes before ChaineJvs, so the template's line breaks are gone and its quotes are
    // already apostrophes when it is escaped.
    Lines.Add(QStringLiteral("  var Modele=") + ChaineJvs(AplatitHTMLInteractif(GetHTMLPopupAideOblig())) +
              QLatin1Char(';'));
    // A function replacement: "$" in the message is no pattern.
    Lines.Add(QStringLiteral("  Boite.innerHTML=Modele.replace(\"[]\",function(){return msg;});"));
    // The old offset is cleared and the box displayed before it is measured, since an element that
    // is not displayed has no size and a leftover top would shift the next result. With y at 300
    // and a height of 80 the box moves to 220, just above its natural place.
    Lines.Add(QStringLiteral("  Boite.style.top=\"\";"));
    Lines.Add(QStringLiteral("  Boite.style.display=\"block\";"));
    Lines.Add(QStringLiteral("  Boite.style.visibility=\"visible\";"));
    Lines.Add(QStringLiteral("  var C=getInfoCoordObj(Boite);"));
    Lines.Add(QStringLiteral("  PositionnerElementY(C.y-C.height,Boite);"));
    Lines.Add(QStringLiteral("}"));
    Lines.Add(QStringLiteral("function ClosePopupAideOblig(){"));
    Lines.Add(QStringLiteral("  var Boite=document.getElementById(\"IdAideOblig\");"));
    Lines.Add(QStringLiteral("  if (!Boite) return;"));
    Lines.Add(QStringLiteral("  Boite.innerHTML=\"\";"));
    Lines.Add(QStringLiteral("  Boite.style.visibility=\"hidden\";"));
    Lines.Add(QStringLiteral("}"));
}

// ---- edit preview -------------------------------------------------------------------

namespace {

// The author's file of that name in the script folder, whatever its case.
QString FichierRemplacementApercu(TLDVNode& Document, const QString& Nom)
{
    // An empty path must be refused explicitly, because QDir takes it for the current directory
    // and files from there could be picked up.
    const QDir dossier(Document.PathJavascript());
    if (Document.PathJavascript().isEmpty() || !dossier.exists())
        return {};
    // The folder is listed and compared name by name so that the match also ignores case on file
    // systems that do not. If two names differ only in case, the first one listed is used.
    for (const QString& entree : dossier.entryList(QDir::Files))
        if (entree.compare(Nom, Qt::CaseInsensitive) == 0)
            return dossier.filePath(entree);
    return {};
}

// True means that the replacement has been appended, and the caller must then leave out its
// built-in text or the page would carry both.
bool AjouteFichierRemplacement(TLDVNode& Document, const QString& Nom, TStringList& Lines)
{
    const QString fichier = FichierRemplacementApercu(Document, Nom);
    if (fichier.isEmpty())
        return false;
    // The file is read into a list of its own, so lines already gathered for the page stay in
    // place.
    TStringList lignes;
    lignes.LoadFromFile(fichier);
    Lines.AddStrings(lignes);
    return true;
}

} // namespace

void GenJvsRefreshCode(TLDVNode& Document, TStringList& Lines)
{
    if (!AjouteFichierRemplacement(Document, QStringLiteral("RefreshCode.js"), Lines))
        AjouteScriptRessource(Lines, QStringLiteral("refreshcode.js"));
}

// A replacement file is copied unchanged: the OBJETSPAGE mark is expanded in the built-in text
// only, so the author's file must make any slider or ranking calls itself.
void GenJvsSelectionApercu(TLDVNode& Document, TLDVPageHTML& Pages, TStringList& Lines)
{
    if (AjouteFichierRemplacement(Document, QStringLiteral("SelectionApercu.js"), Lines))
        return;
    TStringList texte;
    AjouteScriptRessource(texte, QStringLiteral("selectionapercu.js"));
    for (int i = 0; i < texte.Count(); ++i) {
        // The mark counts only when it is alone on its line, apart from blanks around it. That
        // line is replaced by zero to three calls; a page with sliders and click selection but no
        // ranking bars gets init_curseurs and then ShowSelectRepQualiClass.
        if (texte[i].trimmed() != QLatin1String("/*OBJETSPAGE*/")) {
            Lines.Add(texte[i]);
            continue;
        }
        // What was laid out again has moved: sliders, ranking bars and
        // click-selection marks follow their elements.
        if (Pages.UseCurseurs())
            Lines.Add(QStringLiteral("  init_curseurs();"));
        if (Pages.UseBarreDefilement())
            Lines.Add(QStringLiteral("  init_rank();"));
        if (Pages.UseSelectByHTML())
            Lines.Add(QStringLiteral("  ShowSelectRepQualiClass();"));
    }
}

// Writes its own opening and closing style tags, so these lines must not be placed inside a script
// element.
void GenCSSPoignees(TStringList& Lines)
{
    Lines.Add(QStringLiteral("<style type=\"text/css\">"));
    Lines.Add(QStringLiteral(".poignee {position:absolute;width:7px;height:7px;background-color:black;"
                             "z-index:999;font-size:1px;}"));
    // The two arrays are paired by index and must keep the same order and length: index 2 joins hd
    // with ne-resize and gives .poignee_hd {cursor:ne-resize;}. The loop bound of 8 has to change
    // with them.
    const char* const noms[] = {"hg", "h", "hd", "d", "bd", "b", "bg", "g"};
    const char* const curseurs[] = {"nw-resize", "n-resize", "ne-resize", "e-resize",
                                    "se-resize", "s-resize", "sw-resize", "w-resize"};
    for (int i = 0; i < 8; ++i)
        Lines.Add(QStringLiteral(".poignee_%1 {cursor:%2;}")
                      .arg(QLatin1String(noms[i]), QLatin1String(curseurs[i])));
    Lines.Add(QStringLiteral("</style>"));
}

void EnregistreEmetteursInteractifs()
{
    // Only emitters whose sole parameter is the list fit this table. The names are plain strings,
    // so renaming a function does not change the name it is registered under.
    const std::pair<const char*, void (*)(TStringList&)> fixes[] = {
        {"GenJvsScore", GenJvsScore},
        {"GenJvsTraiteDonnee", GenJvsTraiteDonnee},
        {"GenJvsCheckb", GenJvsCheckb},
        {"GenJvsRadioB", GenJvsRadioB},
        {"GenJvsComboB", GenJvsComboB},
        {"GenJvsOrdonnee", GenJvsOrdonnee},
        {"GenJvsCtrlQualiItem", GenJvsCtrlQualiItem},
        {"GenJvsSelectRepQualiClass", GenJvsSelectRepQualiClass},
        {"GenJvsTagCloud", GenJvsTagCloud},
        {"GenJvsFlashQuest", GenJvsFlashQuest},
        {"GenJvsValeursOrdonnees", GenJvsValeursOrdonnees},
        {"GenJvsImageMap", GenJvsImageMap},
        {"GenJvsCurseursImage", GenJvsCurseursImage},
        {"GenCSSPoignees", GenCSSPoignees}};
    // The function pointer is copied into the lambda, which therefore stays valid once this local
    // table is gone.
    for (const auto& [nom, emetteur] : fixes)
        EnregistreEmetteurPage(QLatin1String(nom), [e = emetteur](TContexteEmetteur& c) { e(c.Lignes); });
    // From here on, each emitter needs more than the list and gets its own lambda. The argument
    // order differs between them: GenJvsPopupAideOblig takes the lines before the document,
    // GenJvsCurseursRank the reverse.
    EnregistreEmetteurPage(QStringLiteral("GenJvsQuestRep"),
                           [](TContexteEmetteur& c) { GenJvsQuestRep(c.Lignes, c.Total); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsCurseursRank"),
                           [](TContexteEmetteur& c) { GenJvsCurseursRank(c.Document, c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsPopupAideOblig"),
                           [](TContexteEmetteur& c) { GenJvsPopupAideOblig(c.Lignes, c.Document); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsRefreshCode"),
                           [](TContexteEmetteur& c) { GenJvsRefreshCode(c.Document, c.Lignes); });
    EnregistreEmetteurPage(QStringLiteral("GenJvsSelectionApercu"), [](TContexteEmetteur& c) {
        GenJvsSelectionApercu(c.Document, c.Pages, c.Lignes);
    });
}
