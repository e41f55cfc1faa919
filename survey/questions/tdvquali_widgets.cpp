// The closed question's widgets: sliders, image maps, Flash objects (their
// data files beside the document), the ordered grid of boxes and the answer
// cards of mobile entry.
#include "base/fileoperations.h"
#include "base/format.h"
#include "base/textfunctions.h"
#include "base/tobjtableauhtml.h"
#include "base/ttag.h"
#include "base/ttagparserhtml.h"
#include "base/webtext.h"
#include "platform/exception.h"
#include "platform/tencoding.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/balisesreponses.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tldvstylescss.h"
#include "survey/model/tlobjpropflash.h"
#include "survey/model/tobjimagemap.h"
#include "survey/model/tvultarmultimedia.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/questions/tdvpropcurseur.h"
#include "survey/questions/tdvquali.h"

#include <cmath>
#include <QMap>

namespace {

// Labels and file names go inside double-quoted XML attributes.
QString EchappeXmlQuali(const QString& texte)
{
    // Qt escapes the angle brackets, the ampersand and the double quote here but leaves the
    // apostrophe, so the result does not fit between single quotes.
    return texte.toHtmlEscaped();
}

// The whole file or nothing: a page that names a data file half written
// would show a broken widget.
void EcritFichierDonnees(const QString& fichier, const QStringList& lignes, bool Bom)
{
    // These three bytes are the UTF-8 byte order mark. EcritFlash asks for it on the DIAPORAMA
    // file and goes without it on the PARAMETRES one.
    QByteArray octets = Bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    // The join puts a line end between lines only, so one more is added to close the last line.
    octets += (lignes.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
    EcritFichierGenere(ResolvePathForWrite(fichier), octets);
}

} // namespace

// ---- image-map hint style ---------------------------------------------------------------------

QString TDVQuali::GetCSSImageMAPClass() const
{
    // A question with its own style needs a class of its own, or its rule would also restyle the
    // hints of other questions on the page. Question 12 gives HintMapQ12; questions without a
    // style share HintMap.
    return FImageMAPRepCSS.trimmed().isEmpty() ? QStringLiteral("HintMap")
                                               : Format(QStringLiteral("HintMapQ%d"), {NoVulQuestion()});
}

// Gives a complete CSS rule. The selector comes from GetCSSImageMAPClass in both cases, the same
// source EcritImageMap uses for its hint blocks, so rule and markup cannot drift apart.
QString TDVQuali::GetCSSImageMAP() const
{
    // FImageMAPRepCSS holds declarations only; the selector and the braces are added here.
    if (!FImageMAPRepCSS.trimmed().isEmpty())
        return Format(QStringLiteral(".%s {%s}"), {GetCSSImageMAPClass(), FImageMAPRepCSS});
    // With display:none and an absolute position, the hint is hidden and takes no room in the
    // layout until its display is changed.
    return Format(
        QStringLiteral(".%s {white-space:nowrap;padding:2px;font-family:arial;font-size:8pt;display:none;"
                       "border-style:solid ;position:absolute;color:black;background-color:#FFFFE1;"
                       "border-color:black;border-width:1}"),
        {GetCSSImageMAPClass()});
}

// Puts the hint rule of this question into the page's style sheet, at most once per selector.
void TDVQuali::AjouteStyleImageMap(TDVPageHTML& Page)
{
    // The flag is only ever raised: a question without a map must not clear what an earlier
    // question on the page has set.
    Page.UseImageMAP = Page.UseImageMAP || FIsMapping;
    if (!FIsMapping)
        return;
    TLDVStylesCSS& styles = Page.StyleCSSInt();
    // This text is both the key searched for below and the one handed to Add, so the two uses must
    // stay identical for the duplicate test to work.
    const QString entete = u'.' + GetCSSImageMAPClass();
    const int media = styles.indexOfMedia(QStringLiteral("all"));
    // Several questions with the default style share ".HintMap", and the second one finds the rule
    // already there. A negative index means there is no "all" block yet; testing it first keeps
    // Items from being called with it.
    if (media >= 0 && styles.Items(media)->Style().IndexOfEnteteCSS(entete) >= 0)
        return;
    styles.Add(QStringLiteral("all"), GetCSSImageMAP(), entete);
}

// ---- slider ----------------------------------------------------------------------------------------

void TDVQuali::EcritCurseur(TStringList& TSL)
{
    // The markup goes to TSL and the start-up script to the page. The two meet through names built
    // from the question number (CrsBgQ, CrsFgQ, imgQ) and the R1 field, so a name changed in one
    // must be changed in the other. Without a current page only the markup is written.
    TDVPageHTML* page = PageEnCours();
    if (page)
        page->UseCurseurs = true;
    if (ScriptActif())
        TSL.Add(GetHiddenName());
    const QString nom = NameHTML();
    const qint32 q = NoVulQuestion();
    const qint32 a = AbsoluteIndex();
    const TTypePresQuali pres = Presentation();
    IDocumentDV* document = DocumentDV();

    // This text goes into the script call without quotes, so it is either the literal null or the
    // bare name of a function.
    QString evenement = QStringLiteral("null");
    // A negative source means no link to follow. Otherwise a wrapper without parameters is
    // written, because verif_ needs the form and a second argument. For question 4 at absolute
    // index 9, eventCurseur_Q4 calls verif_Q4_9(document.MRLFLD,null).
    if (const int source = SourceLiaison(); source >= 0) {
        evenement = Format(QStringLiteral("eventCurseur_Q%d"), {q});
        if (page) {
            page->Jvs.Add(Format(QStringLiteral("function eventCurseur_Q%d()"), {q}));
            page->Jvs.Add(Format(QStringLiteral(" { verif_Q%d_%d(document.MRLFLD,null) }"), {q, a}));
        }
    }
    const QString decroissant = JvsBooleen(FUseValeurCurseurDecroissant);
    // The bar and the button are both positioned absolutely, with z-index 0 and 1, so that the
    // button lies over the bar. Only the file name is kept, as the page refers to its pictures
    // without a folder.
    const auto barre = [&](const QString& image) {
        return Format(
            QStringLiteral("<img src=\"%s\" name=\"CrsBgQ%d\" style=\"z-index: 0;position: absolute\">"),
            {ExtractFileName(image), q});
    };
    const auto bouton = [&](const QString& image) {
        return Format(
            QStringLiteral(
                "<img src=\"%s\" name=\"CrsFgQ%d\" style=\"z-index: 1;position: absolute;cursor: pointer\">"),
            {ExtractFileName(image), q});
    };

    // The plain bar at the end of the method is reached only when there are no cursor pictures and
    // the presentation is tqCurseurSansImage. Every other combination is dealt with in this block,
    // which always returns.
    if (FCurseurs->Count() > 0 || pres != TTypePresQuali::tqCurseurSansImage) {
        // A presentation that needs pictures but has none stops here: no table, no R1 field and no
        // Add_Elements call are written.
        if (FCurseurs->Count() == 0)
            return;
        int h = 0, w = 0;
        if (FileExists(ImageCurseurVertical())) {
            // A negative size is brought up to 0, so the markup never carries a negative height or
            // width.
            h = qMax(0, TailleFichierImage(ImageCurseurVertical()).height());
            // Without a horizontal bar picture its width cannot be read.
            w = qMax(0, TailleFichierImage(ImageCurseurHorizontal()).width());
        }
        // The slider gives a single answer, hence one field, R1, which starts empty. Add_Elements
        // receives the same name below.
        TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR1\" value=\"\">"), {nom}));
        const QString repos = ExtractFileName(ImageCurseurRepos());
        const QString valeur = Format(
            QStringLiteral("<img src=\"%s\" name=\"imgQ%d\" onclick=\"desactiveCurseur(this,false)\">"),
            {repos, q});
        QString ligne;
        // Four layouts place the slider around the answer picture: vertical on its right, vertical
        // on its left, horizontal above it, or horizontal below it. FIsADroite matters only when
        // FIsVertical is set, and FIsEnHaut only when it is not.
        if (pres == TTypePresQuali::tqCurseur) {
            const QString vertical = barre(ImageCurseurVertical()) + bouton(ImageBoutonCurseurV());
            const QString horizontal = barre(ImageCurseurHorizontal()) + bouton(ImageBoutonCurseurH());
            if (FIsVertical && FIsADroite)
                ligne =
                    Format(QStringLiteral("<tr><td valign=\"middle\" height=\"%d\">%s</td><td>&nbsp;</td><td "
                                          "valign=\"top\">%s</td></tr>"),
                           {h, valeur, vertical});
            else if (FIsVertical)
                ligne = Format(
                    QStringLiteral("<tr><td valign=\"top\">%s</td><td>&nbsp;</td><td valign=\"middle\" "
                                   "Height=\"%d\">%s</td></tr>"),
                    {vertical, h, valeur});
            else if (FIsEnHaut)
                ligne = Format(QStringLiteral("<tr height=\"5\"><td></td></tr><tr><td>%s</td></tr><tr "
                                              "height=\"7\"><td></td></tr><tr><td>%s</td></tr>"),
                               {horizontal, valeur});
            else
                ligne = Format(
                    QStringLiteral(
                        "<tr height=\"5\"><td></td></tr><tr><td style=\"width:%dpx\" "
                        "align=\"center\">%s</td></tr><tr height=\"7\"><td></td></tr><tr><td>%s</td></tr>"),
                    {w, valeur, horizontal});
        } else {
            // Here the answer picture is itself the control, with neither bar nor button. That is
            // why the matching Add_Elements call names imgQ three times, in the places where the
            // other call names the button, the bar and the picture.
            ligne =
                Format(QStringLiteral("<tr><td>%s</td></tr>"),
                       {Format(QStringLiteral("<img src=\"%s\" name=\"imgQ%d\" style=\"cursor:pointer\">"),
                               {repos, q})});
        }
        TSL.Add(QStringLiteral("<table>"));
        TSL.Add(ligne);
        TSL.Add(QStringLiteral("</table>"));
        if (!page)
            return;
        page->UseListeInit_Perso = true;
        // The direction has two homes: FIsVertical for tqCurseur and FPropCurseur for the other
        // presentations. Reading the wrong one would put the pictures in the wrong order below.
        const bool vertical = pres == TTypePresQuali::tqCurseur ? FIsVertical : FPropCurseur->IsVertical();
        // Each name is quoted as it is added, since the joined list goes straight between the
        // brackets of new Array(...).
        QStringList images;
        for (int i = 0; i < FCurseurs->Count(); ++i)
            images.append(u'"' + ExtractFileName(GetCheminFichierDocument(document, (*FCurseurs)[i])) + u'"');
        // A vertical slider gets its pictures from last to first: those of answers 1, 2, 3 are
        // written as 3, 2, 1.
        if (vertical)
            std::reverse(images.begin(), images.end());
        if (pres == TTypePresQuali::tqCurseur) {
            page->ListeInit_Perso.Add(Format(QStringLiteral("Add_Elements(\"%sR1\",\"CrsFgQ%d\",\"CrsBgQ%d\","
                                                            "\"imgQ%d\", %s, \"%s\", new Array(%s), %s, %s)"),
                                             {nom, q, q, q, JvsBooleen(FIsVertical), repos,
                                              images.join(QLatin1String(", ")), evenement, decroissant}));
        } else {
            // The zone text closes the argument list and may fill one place or two. With five
            // answers it is "5" when there is no JSON and "5," followed by the JSON otherwise, the
            // comma making the JSON an argument of its own. Without click zones it is null.
            QString zone = QStringLiteral("null");
            if (FPropCurseur->UseZoneClick()) {
                const QString json = FPropCurseur->EcritureJSON();
                zone = json.trimmed().isEmpty() ? QString::number(NbReponsesReelles())
                                                : QString::number(NbReponsesReelles()) + u',' + json;
            }
            page->ListeInit_Perso.Add(
                Format(QStringLiteral("Add_Elements(\"%sR1\",\"imgQ%d\",\"imgQ%d\",\"imgQ%d\", %s, \"%s\", "
                                      "new Array(%s), %s, %s, %s)"),
                       {nom, q, q, q, JvsBooleen(FPropCurseur->IsVertical()), repos,
                        images.join(QLatin1String(", ")), evenement, decroissant, zone}));
        }
        return;
    }

    // A bar without cursor pictures.
    int h = 7;
    // The row is 7 pixels high unless the bar picture exists, in which case it takes that
    // picture's height.
    if (FileExists(ImageCurseurHorizontal()))
        h = qMax(0, TailleFichierImage(ImageCurseurHorizontal()).height());
    TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR1\" value=\"\">"), {nom}));
    TSL.Add(QStringLiteral("<table>"));
    TSL.Add(Format(QStringLiteral("<tr height=\"%d\" align=\"top\"><td>%s</td></tr>"),
                   {h, QString(barre(ImageCurseurHorizontal()) + bouton(ImageBoutonCurseurH()))}));
    TSL.Add(QStringLiteral("</table>"));
    if (!page)
        return;
    page->UseListeInit_Perso = true;
    // With no pictures to hand over, the answer picture and the array are null and the rest
    // picture is an empty string. The number of answers is therefore passed as a plain count at
    // the end.
    page->ListeInit_Perso.Add(Format(
        QStringLiteral("Add_Elements(\"%sR1\",\"CrsFgQ%d\",\"CrsBgQ%d\",null, %s, \"\", %s, %s, %s, %d)"),
        {nom, q, q, QStringLiteral("false"), QStringLiteral("null"), evenement, decroissant,
         NbReponsesReelles()}));
}

// ---- image map --------------------------------------------------------------------------------------

void TDVQuali::EcritImageMap(TStringList& TSL)
{
    // Written before the map is loaded, so this field is there even when the file cannot be read.
    // In that case the method stops below, with no answer fields and no map.
    TSL.Add(GetHiddenName());
    IDocumentDV* document = DocumentDV();
    const QString fichier = GetCheminFichierDocument(document, FFichierMapping);
    TObjImageMAP carte;
    if (!carte.LoadFromFile(fichier))
        return;
    const QString nom = NameHTML();
    const qint32 q = NoVulQuestion();
    const int a = NbReponsesReelles();
    // A map saved in UTF-8 without saying so is read again as such; its tags
    // stay where they were.
    if (!carte.ParserHTML().IsUTF8())
        carte.ParserHTML().Relit(TEncoding::UTF8());
    T_TagParser& tags = carte.ParserHTML();

    // Each zone gives its answer.
    QMap<int, int> reponseDeZone;
    // Each line reads answer=zone and is stored the other way round, since the loop over the tags
    // knows the zone and looks for the answer. "3=7" makes the seventh AREA give answer 3. Several
    // zones may share an answer; if a zone is listed twice, the later line wins. Lines that are
    // not two whole numbers are skipped.
    for (int i = 0; i < FZoneMapping->Count(); ++i) {
        bool okReponse = false, okZone = false;
        const int reponse = FZoneMapping->Names(i).trimmed().toInt(&okReponse);
        const int zone = FZoneMapping->ValueFromIndex(i).trimmed().toInt(&okZone);
        if (okReponse && okZone)
            reponseDeZone.insert(zone, reponse);
    }
    QString evenement = QStringLiteral("null");
    // Unlike the slider, the map passes the verif_ function itself by name, with no wrapper around
    // it.
    if (const int source = SourceLiaison(); source >= 0)
        evenement = Format(QStringLiteral("verif_Q%d_%d"), {q, AbsoluteIndex()});
    // The map is renamed after the question, so that two maps on one page do not answer to the
    // same name. The MAP, AREA and IMG tags below all take this name and must keep agreeing.
    const QString nomCarte = Format(QStringLiteral("mapQ%d"), {q});
    int zone = 0;
    for (int t = 0; t < tags.Count(); ++t) {
        TTag* tag = tags.GetTag(t);
        if (tag->TypeTag() != TTypeTag::ttTag)
            continue;
        if (SameText(tag->Name(), QStringLiteral("MAP"))) {
            tag->SetValeur(QStringLiteral("name"), nomCarte);
            tag->SetValeur(QStringLiteral("id"), Format(QStringLiteral("idmapQ%d"), {q}));
        } else if (SameText(tag->Name(), QStringLiteral("AREA"))) {
            // Zones are numbered from 1 in the order of the AREA tags. The count moves on before
            // the test below, so a zone without an answer still takes its number and the ones
            // after it keep theirs.
            ++zone;
            // An unlisted zone gives 0, which the range test rejects along with numbers beyond the
            // last answer. Such an area keeps the attributes it had in the file.
            const int e = reponseDeZone.value(zone, 0);
            if (e < 1 || e > a)
                continue;
            // With several answers allowed each one has its own field, otherwise everything goes
            // to R1. For a question named Q4, a click on answer 3 targets Q4R3 in the first case
            // and Q4R1 in the second; the answer number itself is passed separately.
            tag->SetValeur(
                QStringLiteral("onclick"),
                Format(QStringLiteral("ClickReponse(ObjMAPQ%d,%d,'%sR%d',this, event, %s, %s)"),
                       {q, e, nom, PlusieursReponses() ? e : 1, evenement, JvsBooleen(FOrdonnee)}));
            tag->SetValeur(QStringLiteral("title"), Fils(e - 1)->Libelle().toHtmlEscaped());
            tag->SetValeur(QStringLiteral("href"), u'#' + nomCarte);
            tag->SetValeur(QStringLiteral("id"), Format(QStringLiteral("mapQ%d_%d"), {q, e}));
        } else if (SameText(tag->Name(), QStringLiteral("IMG")) &&
                   tag->IndexOfName(QStringLiteral("usemap")) >= 0) {
            // Only pictures that already use a map are touched; they must follow the new map name
            // or the link between picture and zones would be lost.
            tag->SetValeur(QStringLiteral("usemap"), u'#' + nomCarte);
        }
    }

    TDVPageHTML* page = PageEnCours();
    const QString classe = Format(QStringLiteral("class=\"%s\""), {GetCSSImageMAPClass()});
    // The two counts differ: there is a field for each real answer but a hint block only up to
    // NbReponsesQuali. With 8 answers and a count of 3, question 4 gets fields R1 to R8 and the
    // blocks Q4DIVMAP1 to Q4DIVMAP3.
    if (PlusieursReponses()) {
        QStringList items;
        for (int k = 1; k <= a; ++k) {
            TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR%d\" value=\"\">"), {nom, k}));
            if (k <= NbReponsesQuali()) {
                TSL.Add(Format(QStringLiteral("<div id=\"Q%dDIVMAP%d\" %s>Ok</div>"), {q, k, classe}));
                items.append(Format(QStringLiteral("new ObjReponseQuali('Q%dDIVMAP%d')"), {q, k}));
            }
        }
        if (!items.isEmpty() && page) {
            // ObjMAPQ is the variable named in the onclick written above. Its array is listed
            // before init_Map, which receives the variable's name as a string and the field
            // prefix.
            page->ListeInit_Map.Add(Format(QStringLiteral("ObjMAPQ%d=new Array(%s)"), {q, items.join(u',')}));
            page->ListeInit_Map.Add(Format(QStringLiteral("init_Map('ObjMAPQ%d','%s',%d, %s );"),
                                           {q, nom, a, JvsBooleen(FOrdonnee)}));
            if (FOrdonnee) {
                page->UseInit_MapValues = true;
                page->ListeInit_Init_OrdValues.Add(Format(QStringLiteral("init_valuesOrd('%s',%d, %s );"),
                                                          {nom, a, QStringLiteral("true")}));
            }
        }
    } else {
        // A single answer needs one field and one hint block, so the array holds a single object
        // whatever the number of zones.
        TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR1\" value=\"\">"), {nom}));
        TSL.Add(Format(QStringLiteral("<div id=\"Q%dDIVMAP1\" %s>Ok</div>"), {q, classe}));
        if (page) {
            page->ListeInit_Map.Add(
                Format(QStringLiteral("ObjMAPQ%d=new Array(new ObjReponseQuali('Q%dDIVMAP1'))"), {q, q}));
            page->ListeInit_Map.Add(
                Format(QStringLiteral("init_Map('ObjMAPQ%d','%s',%d, false);"), {q, nom, NbReponsesQuali()}));
        }
    }
    // The map is written out only now, because the loop above changed its tags in memory;
    // generating it earlier would give the file's own names and links.
    carte.GenereHTML(TSL);
    if (document) {
        // Files attached to the map are copied into the document's folder. Without a document
        // there is no folder to copy to, and the step is skipped.
        TStringList attaches;
        carte.ParserHTML().FichiersAttache(attaches);
        for (int i = 0; i < attaches.Count(); ++i)
            CopieFichierDansDossier(attaches[i], ExtractFilePath(document->Fichier()));
    }
}

// ---- Flash -------------------------------------------------------------------------------------------

void TDVQuali::EcritFlash(TStringList& TSL, bool Ordonne)
{
    // Works in three stages: the hidden fields and the object markup, then the start-up calls on
    // the page, then the XML data file the film is pointed to. The first needs neither page nor
    // document; the calls need both, the data file only the document.
    const QString nom = NameHTML();
    const qint32 q = NoVulQuestion();
    const qint32 a = AbsoluteIndex();
    const int nbRep = NbReponsesReelles();
    TSL.Add(GetHiddenName());
    // A ranking needs one field per answer even when the question is not otherwise marked as
    // taking several.
    const bool multiple = Ordonne || PlusieursReponses();
    if (multiple)
        for (int k = 1; k <= nbRep; ++k)
            TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR%d\" value=\"\">"), {nom, k}));
    else
        TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR1\" value=\"\">"), {nom}));
    const TLObjPropFlash& f = *FPropFlash;
    // The film's height covers its margins and the detail strip as well. With 10 for HauteurMarge,
    // 200 for the film, 5 above, 5 below and 60 for details, both the object and the embed tag are
    // 280 high.
    const int hf = f.HauteurMarge + f.HeightFlash + f.MarginTop + f.MarginBottom + f.HauteurDetail;
    const int wf = f.WidthFlash;
    const QString film = ExtractFileName(ModeleFlash());
    TSL.Add(Ordonne
                ? QStringLiteral("<object classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\"")
                : Format(QStringLiteral(
                             "<object data=\"%s\" classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\""),
                         {film}));
    TSL.Add(QStringLiteral("        codebase=\"http://fpdownload.macromedia.com/pub/shockwave/cabs/flash/"
                           "swflash.cab#version=8,0,0,0\""));
    // The object's id and the embed tag's name are the same text, and the start-up calls below use
    // it to designate the film.
    TSL.Add(Format(QStringLiteral("        id=\"flash_%d\" height=\"%d\" width=\"%d\">"), {a, hf, wf}));
    TSL.Add(QStringLiteral("<param name=\"allowScriptAccess\" value=\"always\">"));
    TSL.Add(
        Format(QStringLiteral("<param name=\"movie\" value=\"%s\"><param name=\"quality\" value=\"high\">"),
               {film}));
    TSL.Add(QStringLiteral("<param name=\"wmode\" value=\"transparent\">"));
    TSL.Add(Format(QStringLiteral("<embed src=\"%s\" quality=\"high\""), {film}));
    TSL.Add(Format(QStringLiteral("       name=\"flash_%d\" allowscriptaccess=\"sameDomain\" "
                                  "type=\"application/x-shockwave-flash\""),
                   {a}));
    TSL.Add(
        Format(QStringLiteral(
                   "       wmode=\"transparent\" pluginspage=\"http://www.macromedia.com/go/getflashplayer\" "
                   "height=\"%d\" width=\"%d\">"),
               {hf, wf}));
    TSL.Add(QStringLiteral("</object>"));

    IDocumentDV* document = DocumentDV();
    if (!document)
        return;
    const QString donnees = FichierDonneesFlash();
    // Built once because both kinds of data file need this call. It carries the data file's name
    // without its folder.
    const QString shelf = Format(QStringLiteral("init_flashShelf(\"flash_%d\",\"%s\",\"%s\",%d);"),
                                 {a, ExtractFileName(donnees), nom, nbRep});
    TDVPageHTML* page = PageEnCours();
    // The detail format exists for unordered questions only; a ranking goes on to the DIAPORAMA
    // format even when UseDetails is set.
    if (!Ordonne && f.UseDetails) {
        QStringList images;
        for (int i = 0; i < f.Count(); ++i)
            images.append(u'"' + ExtractFileName(f.Items(i)->ImagePrincipale()) + u'"');
        if (page) {
            // The order of the three calls is kept: the pictures are registered under the film's
            // name, then the film is initialised, then the shelf call gives it the data file.
            page->ListeInit_Flash.Add(
                Format(QStringLiteral("Add_ElementsFlash(\"%s\", \"flash_%d\", new Array(%s), %d, %s)"),
                       {nom, a, images.join(QLatin1String(", ")), NbReponsesQuali(), JvsBooleen(multiple)}));
            page->ListeInit_Flash.Add(Format(QStringLiteral("init_Flash(\"flash_%d\");"), {a}));
            page->ListeInit_Flash.Add(shelf);
        }
        QStringList l{
            QStringLiteral("<PARAMETRES>"),
            QStringLiteral("<QUESTION>"),
            Format(QStringLiteral("<PARAM nbMaxRep=\"%d\" questionDepart=\"%d\""), {NbReponsesQuali(), q}),
            QStringLiteral("       fctRetour='ReponseSelect'></PARAM>"),
            QStringLiteral("</QUESTION>"),
            QStringLiteral("<LISTE_IMAGE>")};
        // Detail pictures are nested inside the IMAGE element of their main picture, which is why
        // that element is closed only after the inner loop.
        for (int i = 0; i < f.Count(); ++i) {
            const TObjPropFlash* item = f.Items(i);
            l << Format(QStringLiteral("<IMAGE typeImg=\"principale\" src=\"%s\">"),
                        {EchappeXmlQuali(ExtractFileName(item->ImagePrincipale()))});
            for (int d = 0; d < item->Details().Count(); ++d)
                l << Format(QStringLiteral("<SECIMAGE typeImg=\"detail\" src=\"%s\"></SECIMAGE>"),
                            {EchappeXmlQuali(ExtractFileName(
                                GetCheminFichierDocument(document, item->Details().Items(d)->Image)))});
            l << QStringLiteral("</IMAGE>");
        }
        l << QStringLiteral("</LISTE_IMAGE>") << QStringLiteral("</PARAMETRES>");
        EcritFichierDonnees(donnees, l, false);
        return;
    }
    if (page)
        page->ListeInit_Flash.Add(shelf);
    // The PARAM tag is spread over several lines and stays open until the one with fctRetour. New
    // attributes must be added before that line, as imageDeFond is for a ranking.
    QStringList l{
        QStringLiteral("<DIAPORAMA>"),
        QStringLiteral("<PARAMETRES>"),
        Format(QStringLiteral("<PARAM largeur=\"%d\" nbMaxRep=\"%d\" question=\"%d\""),
               {wf, NbReponsesQuali(), q}),
        Format(QStringLiteral("       nbQuestVisible=\"%d\" hintVisible=\"true\""), {f.NbImageVisible}),
        Format(QStringLiteral("       zoomLargeur=\"%.2f\"  margeGauche=\"0\""), {f.RapportLargeurHauteur}),
        Format(QStringLiteral("       hauteur=\"%d\" margeHaut=\"%d\" margeBas=\"%d\""),
               {f.HeightFlash + f.HauteurDetail, f.MarginTop, f.MarginBottom}),
        Format(QStringLiteral("       hauteurDetail=\"%d\""), {f.HauteurDetail}),
        QStringLiteral("       zoomImage=\"1.5\"")};
    if (Ordonne)
        l << Format(QStringLiteral("       imageDeFond = \"%s\""),
                    {EchappeXmlQuali(ExtractFileName(f.ImageDeFond))});
    l << QStringLiteral("       fctRetour='ReponseSelect'>") << QStringLiteral("</PARAM>")
      << QStringLiteral("</PARAMETRES>") << QStringLiteral("<LISTE_IMAGE>");
    // A ranking lists the answers themselves, in order, with their label and no picture. Otherwise
    // the list follows the Flash items, each of which names its answer.
    if (Ordonne) {
        for (int k = 0; k < nbRep; ++k)
            l << Format(QStringLiteral("<IMAGE typeImg=\"principale\" src=\"\" hint=\"%s\">"),
                        {EchappeXmlQuali(Fils(k)->Libelle())})
              << QStringLiteral("</IMAGE>");
    } else {
        for (int i = 0; i < f.Count(); ++i) {
            const TObjPropFlash* item = f.Items(i);
            const int k = item->Reponse;
            // Reponse counts from 1 and Fils from 0. An item tied to no existing answer keeps its
            // picture with an empty hint, so the positions of the others do not shift.
            const QString hint = k >= 1 && k <= nbRep ? Fils(k - 1)->Libelle() : QString();
            l << Format(QStringLiteral("<IMAGE typeImg=\"principale\" src=\"%s\" hint=\"%s\">"),
                        {EchappeXmlQuali(ExtractFileName(item->ImagePrincipale())), EchappeXmlQuali(hint)})
              << QStringLiteral("</IMAGE>");
        }
    }
    l << QStringLiteral("</LISTE_IMAGE>") << QStringLiteral("</DIAPORAMA>");
    EcritFichierDonnees(donnees, l, true);
}

// ---- ordered boxes ------------------------------------------------------------------------------------

QString TDVQuali::GetCaseHTMLOrdonnees(int Index, int Rang)
{
    // Index counts from 0 and the posted code from 1: Index 2 at rank 1 posts "3O1".
    const int k = Index + 1;
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    // The box of answer k at rank r posts "kOr" in the answer's own field
    // (Q<n>R<k>), the form every ranked widget posts; a rank alone would
    // read as an answer number. The code is the box's value, never shown:
    // written as the text before the box it showed the respondent internal
    // codes, so that cell stays empty.
    return GetCaseHTMLRadio(true, QString(), NoVulQuestion(), AbsoluteIndex(), NbReponsesReelles(), Rang,
                            true, true, NameHTML(), ModeleCaseDisabled(), ModeleCaseChecked(),
                            ModeleCaseUnchecked(), ClasseReponseQuestion(*Fils(Index)), Disabled(), document,
                            QString(), Format(QStringLiteral("%dO%d"), {k, Rang}), k);
}

void TDVQuali::EcritGrilleOrdonnee(TStringList& TSL)
{
    // Builds a table with one row per answer and one column per rank. Cells are addressed column
    // first, then row; row 0 holds the rank numbers and column 0 the labels.
    const qint32 a = AbsoluteIndex();
    const int nbRep = NbReponsesReelles();
    const QString idTable = Format(QStringLiteral("TB_%d"), {a});
    // Emptied before the rows are built, so that nothing left by an earlier call is still there
    // when EcritRotationEtControles runs.
    FStrFctOnlyOrExclude.clear();
    TObjTableauHTML grille;
    const int rangs = NbReponsesQuali();
    // The extra column and row are the headings: 8 answers and 3 ranks make 4 columns and 9 rows.
    grille.SetColCount(rangs + 1);
    grille.SetRowCount(nbRep + 1);
    grille.Params.Add(Format(QStringLiteral("ID=\"%s\""), {idTable}));
    grille.CellPadding = 1;
    grille.Cellspacing = 1;
    if (FUseCouleurLigneHTML) {
        TLDVPageHTML* pages = nullptr;
        int idx = -1;
        getTLDVPageHTML(pages, idx);
        // Both the page and the page list are needed, the first for the call and the second for
        // the flag; if either is missing the table is written without line colours. The call finds
        // the table by the ID set above.
        if (TDVPageHTML* page = PageEnCours(); page && pages) {
            pages->UseCouleurLigne = true;
            page->ListeTableCouleurLigne.Add(
                Format(QStringLiteral("TableLineColor('%s','%s','%s',%s,false)"),
                       {idTable, CouleurVersHTML(FCouleurPaireHTML), CouleurVersHTML(FCouleurImpaireHTML),
                        QStringLiteral("false")}));
        }
    }
    grille.GetCellule(0, 0)->Html = QStringLiteral("&nbsp;");
    for (int r = 1; r <= rangs; ++r) {
        TCellule* tete = grille.GetCellule(r, 0);
        tete->Html = QString::number(r);
        tete->AlignHorizontal = TTypeHAlign::hCenter;
    }
    for (int k = 1; k <= nbRep; ++k) {
        TLCellule* ligne = grille.MakeLigne(k);
        // The same row id goes into the markup, the rotation and the controls, so all three must
        // use this one text. Answer 2 of the question at absolute index 9 gives line_9_2.
        const QString id = Format(QStringLiteral("line_%d_%d"), {a, k});
        ligne->Params.Add(Format(QStringLiteral("ID=\"%s\""), {id}));
        if (FRowHeight > 0)
            ligne->Params.Add(Format(QStringLiteral("height=\"%d\""), {FRowHeight}));
        if (DansRotation(k - 1, false))
            AjouteRotation(id);
        // AvecControle takes the answer's index from 0, as DansRotation does, while AjouteControle
        // takes its number from 1.
        if (!FHorizontal && AvecControle(k - 1))
            AjouteControle(id, k);
        grille.GetCellule(0, k)->Html = LibelleReponseHTML(k - 1);
        for (int r = 1; r <= rangs; ++r)
            grille.GetCellule(r, k)->Html = GetCaseHTMLOrdonnees(k - 1, r);
    }
    TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%s\" VALUE=\"1\">"), {NameHTML()}));
    // When there is a picture for the checked box, each answer gets one more hidden field, written
    // ahead of the table.
    if (FileExists(ModeleCaseChecked()))
        for (int k = 1; k <= nbRep; ++k)
            TSL.Add(GetHiddenNameForCaseOrdonneeWithModel(k));
    grille.GenereHTML(TSL);
    // Must come after the loop over the answers, which registers the rows to rotate or control.
    EcritRotationEtControles(true);
}

// ---- mobile cards ------------------------------------------------------------------------------------

void TDVQuali::EcritCartesMobiles(TStringList& TSL)
{
    const int affichage = FVultarMultimedia->AffichageImage;
    QStringList cartes;
    for (int i = 0; i < NbReponsesReelles(); ++i) {
        // A child that is not a TDVReponse gives a null pointer here and is treated as an answer
        // without a picture.
        const auto* reponse = dynamic_cast<const TDVReponse*>(Fils(i));
        const QString image = reponse ? reponse->VultarMultimedia().CheminImage() : QString();
        // An answer without a picture falls to the text-only card whatever the display setting, so
        // no img tag with an empty source is written.
        const int genre = image.trimmed().isEmpty() ? 25 : affichage;
        TStringList libelle;
        GetLibelleReponse(libelle, i);
        // Only the first line of the label is shown on the card; an empty label gives an empty
        // text.
        const QString texte = libelle.Count() ? libelle[0] : QString();
        const QString img =
            Format(QStringLiteral("<img src=\"%s\">"), {ExtractFileName(image).toHtmlEscaped()});
        const QString centre =
            QStringLiteral("<div style=\"text-align:center\">") + texte + QStringLiteral("</div>");
        QString contenu;
        // 22 puts the picture above the text, 23 sets them side by side, 24 shows the picture
        // alone, and any other value shows the text alone.
        switch (genre) {
        case 22:
            contenu = img + centre;
            break;
        case 23:
            contenu = QStringLiteral("<table cellpadding=\"0\"><tr>") + QStringLiteral("<td>") + img +
                      QStringLiteral("</td>") + QStringLiteral("<td>") + texte + QStringLiteral("</td>") +
                      // The row is left open as the cards were always written.
                      QStringLiteral("<tr></table>");
            break;
        case 24:
            contenu = img;
            break;
        default:
            contenu = centre;
        }
        cartes.append(QStringLiteral("<div style=\"border:1px solid gray;padding:5px;cursor:pointer\">") +
                      contenu + QStringLiteral("</div>"));
    }
    TSL.Add(QStringLiteral("<div style=\"height:5px;width:100%\"></div>"));
    // "cellpading" is how the cards were always written; browsers ignore it.
    TSL.Add(QStringLiteral("<table cellpading=\"0\" cellspacing=\"0\">"));
    const int n = static_cast<int>(cartes.size());
    int parLigne = n;
    // Beyond three cards, a layout other than 0 makes a roughly square grid. Seven cards give 7 /
    // 2.65 = 2.65, rounded up to 3, hence rows of 3, 3 and 1; ten give rows of 4, 4 and 2. In the
    // other cases all cards share one row.
    if (FVultarMultimedia->Layout != 0 && n > 3)
        parLigne = static_cast<int>(std::ceil(n / std::sqrt(static_cast<double>(n))));
    // Without cards the row length would be 0; the loop below steps by this value and needs it to
    // be at least 1.
    if (parLigne < 1)
        parLigne = 1;
    // The second half of the condition allows one pass when there are no cards, so the table still
    // gets an empty row; the break at the end stops it there.
    for (int debut = 0; debut < n || (debut == 0 && n == 0); debut += parLigne) {
        TSL.Add(QStringLiteral("<tr>"));
        // The last row may be shorter than the others, so its end is capped at the number of
        // cards.
        for (int i = debut; i < qMin(n, debut + parLigne); ++i)
            TSL.Add(QStringLiteral("<td>") + cartes[i] + QStringLiteral("</td>"));
        TSL.Add(QStringLiteral("</tr>"));
        if (n == 0)
            break;
    }
    TSL.Add(QStringLiteral("</table>"));
}
