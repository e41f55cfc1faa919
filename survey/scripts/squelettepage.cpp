/*
 * Writes the fixed parts of a generated HTML page: head, body tag, decorative frame, title, form,
 * hidden fields, preview popup and print page break. Most functions append lines to the caller's
 * list, and some also store styles, scripts or layout in the page objects for later use. Several
 * leave a tag open for a later step: GenCadreEntete opens the central cell that GenCadrePied
 * closes, and GenBaliseForm opens the form that holds the hidden fields. Templates are parsed
 * first and only the inside of their body is copied. EnregistreEmetteursSquelette ties emitter
 * names to these functions, so a generator can reach them through a context object.
 */
#include "survey/scripts/squelettepage.h"

#include "base/fileoperations.h"
#include "base/systemfunctions.h"
#include "base/tagsearches.h"
#include "base/ttag.h"
#include "base/ttagparserhtml.h"
#include "base/webtext.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/imagefichier.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tdocumenttemplate.h"
#include "survey/document/tdvanalysemodelehtml.h"
#include "survey/document/tlboutondvs.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/dvstextes.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/ressourcesobjetsdv.h"
#include "survey/model/tdvhtmlproperties.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjetdv.h"
#include "survey/scripts/stylespage.h"

#include <QImageReader>

namespace {

// Our own notice and address in the META block of every page.
const QString SSqueletteCopyright = QStringLiteral("Copyright (c) the Saisie developers");
const QString SSqueletteUrl = QStringLiteral("https://saisie.invalid/");

// Tests the numeric value of the mode, so it depends on the order of the enumeration: a value
// inserted there or moved changes which modes pass. GenBaliseForm uses it to write a form that
// cannot be sent.
bool SqueletteModeApercuImpression(TTypeModUtilisation mode)
{
    const int m = static_cast<int>(mode);
    return m >= 1 && m <= 6;
}

// Any value other than 0, 1 or 2 gives an empty string, so the tag simply goes without the
// attribute. The result starts with its own space and can be joined straight after a tag name or
// another attribute.
QString SqueletteAlign(int align)
{
    switch (align) {
    case 0:
        return QStringLiteral(" align=\"left\"");
    case 1:
        return QStringLiteral(" align=\"center\"");
    case 2:
        return QStringLiteral(" align=\"right\"");
    default:
        return {};
    }
}

// Same scheme as SqueletteAlign, from top to bottom: the frame passes 2 for its upper row, 1 for
// the sides and 0 for its lower row, which draws the pictures towards the centre.
QString SqueletteVAlign(int align)
{
    switch (align) {
    case 0:
        return QStringLiteral(" valign=\"top\"");
    case 1:
        return QStringLiteral(" valign=\"middle\"");
    case 2:
        return QStringLiteral(" valign=\"bottom\"");
    default:
        return {};
    }
}

// Gives null when the options belong to something other than a document node, so each caller tests
// the result before using it.
TLDVNode* SqueletteDocument(TOptionDoc& options)
{
    return dynamic_cast<TLDVNode*>(options.Owner());
}

// A template parsed as the tag parser reads it, again as UTF-8 when it did
// not declare UTF-8.
bool SqueletteChargeModele(const QString& fichier, TTagParserHTML& parser)
{
    if (!parser.LoadFromFile(ResolveExistingPath(fichier), true))
        return false;
    // The decoding flag has to be set before Relit, since the second reading is what applies it.
    if (!parser.IsUTF8()) {
        parser.IsUTF8Decodage = true;
        parser.Relit();
    }
    // The parser keeps the name as the caller gave it, not the resolved path used for loading.
    parser.SetFichier(fichier);
    return true;
}

// The items strictly inside the "body" block, else every item.
void SqueletteBornesCorps(const T_TagParser& parser, int& premier, int& dernier)
{
    // With the body block found at items 3 to 10, the bounds become 4 and 9. For an empty parser
    // they become 0 and -1, so a loop from first to last does not run at all.
    int debut = 0;
    int fin = 0;
    if (parser.Count() > 0 && ChercheBlocTag(QStringLiteral("body"), parser, debut, fin, 0, -1)) {
        premier = debut + 1;
        dernier = fin - 1;
    } else {
        premier = 0;
        dernier = parser.Count() - 1;
    }
}

// Takes an index from 0, while callers hold page numbers from 1 and pass the number minus one.
// Page 0 thus becomes -1 and gives null, as does a number past the end, and callers then skip the
// page's own data.
TDVPageHTML* SqueletteItem(TLDVPageHTML* pages, int index)
{
    if (!pages || index < 0 || index >= pages->Count())
        return nullptr;
    return pages->GetItem(index);
}

} // namespace

// Both texts go in unchanged, so the caller must pass a value that can stand between double
// quotes. The calls in this unit pass fixed words, numbers and the name of the save field.
QString ChampCache(const QString& Nom, const QString& Valeur)
{
    return QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"") + Nom + QStringLiteral("\" VALUE=\"") + Valeur +
           QStringLiteral("\">");
}

// Both sizes are set to 0 first, so a picture whose path cannot be resolved is reported as 0 by 0
// rather than as an error. Callers read 0 as "write no size".
void GetTailleImage(const QString& Fichier, int& Largeur, int& Hauteur)
{
    Largeur = 0;
    Hauteur = 0;
    const QString chemin = ResolveExistingPath(Fichier);
    if (chemin.isEmpty())
        return;
    const QSize taille = TailleImage(chemin);
    if (!taille.isValid()) {
        // A picture that exists but cannot be read stops the generation, as
        // the picture loader's own error would; so does a name that is no
        // picture file (a pipe, a folder), said as such.
        QString raison;
        // Second attempt, for a picture whose size TailleImage could not give: the picture itself
        // is loaded and measured. The reason filled in by LitImage becomes the text of the
        // exception.
        const QImage image = LitImage(chemin, &raison);
        if (image.isNull())
            throw Exception(raison);
        Largeur = image.width();
        Hauteur = image.height();
        return;
    }
    Largeur = taille.width();
    Hauteur = taille.height();
}

// Writes one complete cell of the page frame, from opening to closing tag. The picture can be the
// cell's content or its background, and its own size can set the size of the cell.
void GenCelluleCadre(TStringList& Lignes, bool FixedWidth, int Width, const QString& ImageFile, int Align,
                     int VAlign, bool AsBackground, bool HeightFromImage, bool WidthFromImage, TColor Colour,
                     bool UseColour, bool Nbsp)
{
    QString s = QStringLiteral("<TD");
    // A fixed width wins and the picture is then not measured, so HeightFromImage has no effect
    // either. A fixed width of 0 counts as not set: with a picture of 120 by 40 and both size
    // flags on, the cell gets height 40 and width 120.
    if (FixedWidth && Width > 0) {
        s += QStringLiteral(" width=\"%1\"").arg(Width);
    } else {
        int largeur = 0;
        int hauteur = 0;
        GetTailleImage(ImageFile, largeur, hauteur);
        if (HeightFromImage && hauteur > 0)
            s += QStringLiteral(" height=\"%1\"").arg(hauteur);
        if (WidthFromImage && largeur > 0)
            s += QStringLiteral(" width=\"%1\"").arg(largeur);
    }
    s += SqueletteAlign(Align) + SqueletteVAlign(VAlign);
    if (UseColour)
        s += QStringLiteral(" bgcolor=\"%1\"").arg(CouleurEnHexa(Colour));
    // Only the file name of the picture is written, without its folder, so the page looks for it
    // beside itself. A missing picture leaves out the reference but still yields a cell.
    const bool existe = FileExists(ImageFile);
    if (AsBackground && existe)
        s += QStringLiteral(" background=\"%1\"").arg(ExtractFileName(ImageFile));
    // A cell showing a picture needs no filler. A cell with a background picture, or with none,
    // has no content of its own and gets the hard space when the template asks for it.
    s += QLatin1Char('>');
    if (existe && !AsBackground)
        s += QStringLiteral("<IMG SRC=\"%1\">").arg(ExtractFileName(ImageFile));
    else if (Nbsp)
        s += QStringLiteral("&nbsp;");
    Lignes.Add(s + QStringLiteral("</TD>"));
}

// Writes the helper blocks that scripts use, then the upper part of the frame table: the top row,
// the left side, and the start of the central cell. The page content must follow directly, and
// GenCadrePied must close what is left open here.
void GenCadreEntete(TDocumentTemplate& Template, TStringList& Lignes, TOptionDoc& Options,
                    TLDVPageHTML* Pages)
{
    if (Options.UseBulleAideInformation)
        Lignes.Add(QStringLiteral("<div class=StyleHint id=\"IdPopupHint\"></div>"));
    // Only the editing preview gets the background grid and the eight handles around a selected
    // object. The handles start hidden. One arg call fills both places of the marker, so "_hg"
    // gives the id "_hg" and the class "poignee_hg".
    if (Options.ModDravenhol == TTypeModUtilisation::tmuApercuEdition) {
        Lignes.Add(QStringLiteral(
            "<div id=\"Grille\" style=\"position:absolute;left:0px;right:0px;width:100%;height:100%;"
            "background-image:url('8x8grille.gif');z-index:0\"></div>"));
        for (const char* id : {"_hg", "_h", "_hd", "_d", "_bd", "_b", "_bg", "_g"})
            Lignes.Add(
                QStringLiteral(
                    "<div id=\"%1\" class=\"poignee poignee%1\" style=\"display:none\"><span></span></div>")
                    .arg(QLatin1String(id)));
    }
    Lignes.Add(
        QStringLiteral("<div id=\"suggest\" class=\"TextMulti\" style=\"display:none;position:absolute;"
                       "border-width:1px;border-color:gray;border-style:solid;background-color:white;\">"
                       "</div>"));
    TLDVNode* document = SqueletteDocument(Options);
    // The keyboard needs a document, since the document supplies the template, the active language
    // and the folder for attached files.
    if (Pages && document && document->UseClavierVirtuel()) {
        const QString clavier = document->ModeleClavierVirtuel();
        if (FileExists(clavier)) {
            const QString langue = document->LangueActive();
            const QString ext = ExtractFileExt(clavier);
            // The language goes between name and extension. For clavier.htm and language DEU the
            // tries are clavier_DEU.htm, clavier_ENG.htm, then clavier.htm. For FRA the English
            // step is skipped, so French falls back directly to the plain template, whose
            // existence was tested above.
            const QString base = clavier.left(clavier.size() - ext.size());
            QString variante = base + QLatin1Char('_') + langue + ext;
            if (!FileExists(variante) && langue.compare(QLatin1String("FRA"), Qt::CaseInsensitive) != 0)
                variante = base + QStringLiteral("_ENG") + ext;
            if (!FileExists(variante))
                variante = clavier;
            Lignes.Add(QStringLiteral("<div id=\"mrlKeyBoard\" style=\"display:none\">"));
            GenCorpsFichierHTML(variante, document, Lignes);
            Lignes.Add(QStringLiteral("</div>"));
        }
    }
    // GenCadrePied makes the same test. The two must stay alike, or a page would get the start of
    // the table without its end, or the reverse.
    if (Options.IsModeleHTMLNoFRAME())
        return;
    // A page width of 800 is written as 800 in pixels, and 80 as 80% otherwise. With no page width
    // in use the table takes 100%, while a width in use but not above 0 leaves the attribute out
    // and lets the content decide.
    QString table = QStringLiteral("<TABLE border=\"0\" cellpadding=\"0\" cellspacing=\"0\"");
    if (Template.UseLargeurPage() && Template.LargeurPage() > 0)
        table += Template.IsLargeurPagePixel() ? QStringLiteral(" width=\"%1\"").arg(Template.LargeurPage())
                                               : QStringLiteral(" width=\"%1%\"").arg(Template.LargeurPage());
    else if (!Template.UseLargeurPage())
        table += QStringLiteral(" width=\"100%\"");
    table += SqueletteAlign(static_cast<int>(Template.AlignementPage())) + QLatin1Char('>');
    Lignes.Add(table);
    const bool nbsp = Template.UseEspaceHTML();
    Lignes.Add(QStringLiteral("<TR>"));
    // In the top row the left corner is aligned right and the right corner left, both at the
    // bottom, so that their pictures touch the central area.
    GenCelluleCadre(Lignes, Template.UseLargeurCoteGauche(), Template.LargeurCoteGauche(),
                    Template.CoinHautGauche(), 2, 2, false, true, true, 0, false, nbsp);
    // The header cell takes its height from the picture but not its width, so the middle column
    // can stretch with the page.
    GenCelluleCadre(Lignes, false, 0, Template.Entete(), 1, 2, Template.MosaiqueEntete(), true, false, 0,
                    false, nbsp);
    GenCelluleCadre(Lignes, Template.UseLargeurCoteDroite(), Template.LargeurCoteDroite(),
                    Template.CoinHautDroite(), 0, 2, false, true, true, 0, false, nbsp);
    Lignes.Add(QStringLiteral("</TR>"));
    Lignes.Add(QStringLiteral("<TR>"));
    // Side cells take a width but no height, because their row grows with the page content.
    GenCelluleCadre(Lignes, Template.UseLargeurCoteGauche(), Template.LargeurCoteGauche(),
                    Template.CoteGauche(), 2, 1, Template.MosaiqueCoteGauche(), false, true, 0, false, nbsp);
    // The central cell is written by hand because GenCelluleCadre would close it at once. Here the
    // cell must stay open to receive the page.
    if (Template.UseFond()) {
        QString centre = QStringLiteral("<TD");
        if (FileExists(Template.ImageFond()))
            centre += QStringLiteral(" background=\"%1\"").arg(ExtractFileName(Template.ImageFond()));
        centre += QStringLiteral(" bgcolor=\"%1\">").arg(CouleurEnHexa(Template.CouleurFond()));
        Lignes.Add(centre);
    } else {
        Lignes.Add(QStringLiteral("<TD>"));
    }
}

// Counterpart of GenCadreEntete. It first closes the central cell, then writes the right side,
// which belongs to the same row and so can only come after the content, then the bottom row and
// the end of the table.
void GenCadrePied(TDocumentTemplate& Template, TStringList& Lignes, TOptionDoc& Options)
{
    if (Options.IsModeleHTMLNoFRAME())
        return;
    const bool nbsp = Template.UseEspaceHTML();
    Lignes.Add(QStringLiteral("</TD>"));
    GenCelluleCadre(Lignes, Template.UseLargeurCoteDroite(), Template.LargeurCoteDroite(),
                    Template.CoteDroit(), 0, 1, Template.MosaiqueCoteDroit(), false, true, 0, false, nbsp);
    Lignes.Add(QStringLiteral("</TR>"));
    Lignes.Add(QStringLiteral("<TR>"));
    // The bottom row mirrors the top one: same left and right alignment, but aligned to the top,
    // against the central area above it.
    GenCelluleCadre(Lignes, Template.UseLargeurCoteGauche(), Template.LargeurCoteGauche(),
                    Template.CoinBasGauche(), 2, 0, false, true, true, 0, false, nbsp);
    GenCelluleCadre(Lignes, false, 0, Template.PiedDePage(), 1, 0, Template.MosaiquePiedDepage(), true, false,
                    0, false, nbsp);
    GenCelluleCadre(Lignes, Template.UseLargeurCoteDroite(), Template.LargeurCoteDroite(),
                    Template.CoinBasDroite(), 0, 0, false, true, true, 0, false, nbsp);
    Lignes.Add(QStringLiteral("</TR>"));
    Lignes.Add(QStringLiteral("</TABLE>"));
}

QString GenMetaEntete()
{
    // The version and the name both come from the module that is running, so they follow the build
    // without any change here.
    const TMarlInfoFileVersion version = GetVersionFichier(GetNomModule());
    const QStringList lignes{
        QStringLiteral("<META name=\"MFSoftware\" content=\"Dravenhol\">"),
        QStringLiteral("<META name=\"MFCopyright\" content=\"%1\">").arg(SSqueletteCopyright),
        QStringLiteral("<META name=\"MFUrl\" content=\"%1\">").arg(SSqueletteUrl),
        QStringLiteral("<META name=\"MFModule\" content=\"%1\">")
            .arg(ExtractFileName(GetNomModule()).toHtmlEscaped()),
        QStringLiteral("<META name=\"MFVersion\" content=\"V%1.%2.%3.%4\">")
            .arg(version.VersionMajor)
            .arg(version.VersionMinor)
            .arg(version.BuildMajor)
            .arg(version.BuildMinor),
        QStringLiteral("<META name=\"MFDategen\" content=\"%1\">")
            .arg(Clock::Current().Now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))),
    };
    // The block is returned as one string with line breaks inside, so GenEnteteHTML adds it as a
    // single entry of its list. Code that counts entries must not take it for several.
    return lignes.join(QStringLiteral("\r\n")).trimmed();
}

// Starts the document and leaves the head open, so that styles and scripts can still be added.
// Closing it is up to the caller. The charset is written as given and has to match the encoding in
// which the page is saved.
void GenEnteteHTML(TStringList& Lignes, const QString& Titre, const QString& Charset)
{
    Lignes.Add(QStringLiteral("<HTML>"));
    Lignes.Add(QStringLiteral("<HEAD>"));
    Lignes.Add(
        QStringLiteral("<META http-equiv=\"Content-Type\" Content=\"text/html; charset=%1\">").arg(Charset));
    Lignes.Add(QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">"));
    Lignes.Add(GenMetaEntete());
    // A "<" or "&" in the title would otherwise end the head early.
    Lignes.Add(QStringLiteral("<TITLE>") + Titre.toHtmlEscaped() + QStringLiteral("</TITLE>"));
}

// Builds the opening body tag as a TTag and adds its text only as the last step, so a failure on
// the way leaves no half-written line in the list.
void GenBaliseBody(TStringList& Lignes, TOptionDoc& Options, bool OnLoad, bool OnUnload, bool OnBeforeUnload)
{
    try {
        TTag tag;
        tag.SetName(QStringLiteral("BODY"));
        tag.AjouteParam(QStringLiteral("BACKGROUND=\"%1\"").arg(ExtractFileName(Options.ImageDeFond())));
        tag.AjouteParam(QStringLiteral("BGCOLOR=\"%1\"").arg(CouleurEnHexa(Options.CouleurDeFond)));
        // A negative margin means "not set" and writes no attribute, which keeps the browser's
        // default. Zero is a real value and is written.
        const struct
        {
            const char* nom;
            qint32 valeur;
        } marges[] = {{"leftmargin", Options.MargeGauche},
                      {"topmargin", Options.MargeHaut},
                      {"marginwidth", Options.LargeurMarge},
                      {"marginheight", Options.HauteurMarge}};
        for (const auto& m : marges)
            if (m.valeur >= 0)
                tag.AjouteParam(QStringLiteral("%1=\"%2\"").arg(QLatin1String(m.nom)).arg(m.valeur));
        // The handlers read the page number from the PAGENO field of the form MRLFLD. They
        // therefore rely on GenBaliseForm for the form name and on GenChampsCaches or
        // GenChampsCachesSautPage for the field.
        if (OnLoad)
            tag.AjouteParam(QStringLiteral("onload=\"init_page(document.MRLFLD.PAGENO.value)\""));
        if (OnUnload)
            tag.AjouteParam(QStringLiteral("onunload=\"UnLoad_Page(document.MRLFLD.PAGENO.value)\""));
        if (OnBeforeUnload)
            tag.AjouteParam(
                QStringLiteral("onbeforeunload=\"BeforeUnLoad_Page(document.MRLFLD.PAGENO.value)\""));
        Lignes.Add(tag.Text());
    } catch (...) {
        // The page is still written without its BODY line.
    }
}

// The title from the document node is preferred. The one held by the options serves when there is
// no such node.
QString TitreDocumentSecure(TOptionDoc& Options)
{
    TLDVNode* document = SqueletteDocument(Options);
    return document ? document->GetTitreDocumentSecure() : Options.TitreDocument();
}

void GenTitreDocument(TStringList& Lignes, TOptionDoc& Options, TLDVPageHTML* Pages)
{
    if (!Options.ShowTitre)
        return;
    // The text is turned into HTML before the font markup goes around it. In the other order the
    // font tags themselves would be converted as text.
    QString texte =
        FormatTextePoliceHTML(Options.PoliceTitre, TexteVersHTML(TitreDocumentSecure(Options), false, false));
    // In editing the title reacts to a click by setting a special address, "Click(TITLE)", instead
    // of a real page. Pages being deployed or printed get the plain title, and so does a call
    // without pages.
    if (Pages && !Pages->IsADeployer && !Pages->IsAImprimer && Pages->IsModEdition)
        texte =
            QStringLiteral("<span style=\"cursor:pointer\" onclick=\"document.location='Click(TITLE)'\">") +
            texte + QStringLiteral("</span>");
    // The framed title has no rule below it; the rule settings count only for the unframed one.
    // The title is joined on after arg has run, so a percent sign followed by a digit in it is
    // left alone.
    if (Options.CheckEncadre) {
        Lignes.Add(QStringLiteral("<TABLE BORDER=\"%1\" WIDTH=\"100%\"><TR><TD VALIGN=MIDDLE ALIGN=CENTER>")
                       .arg(Options.TailleEncadre) +
                   texte + QStringLiteral("</TD></TR></TABLE>"));
    } else {
        Lignes.Add(QStringLiteral("<CENTER>") + texte + QStringLiteral("</CENTER>"));
        // Position 1 writes no alignment, for which browsers centre the rule. A value outside 0 to
        // 2 writes no rule at all.
        switch (Options.HRPosition) {
        case 0:
            Lignes.Add(QStringLiteral("<HR WIDTH=\"%1%\" SIZE=\"%2\"  ALIGN=\"LEFT\"> ")
                           .arg(Options.HRLargeur)
                           .arg(Options.HRHauteur));
            break;
        case 1:
            Lignes.Add(QStringLiteral("<HR WIDTH=\"%1%\" SIZE=\"%2\"> ")
                           .arg(Options.HRLargeur)
                           .arg(Options.HRHauteur));
            break;
        case 2:
            Lignes.Add(QStringLiteral("<HR WIDTH=\"%1%\" SIZE=\"%2\"  ALIGN=\"RIGHT\"> ")
                           .arg(Options.HRLargeur)
                           .arg(Options.HRHauteur));
            break;
        default:
            break;
        }
    }
    Lignes.Add(QStringLiteral("<BR>"));
}

// Opens the form MRLFLD, whose name the page scripts use, and writes its first hidden field. The
// form is left open for the fields and questions that follow.
void GenBaliseForm(TStringList& Lignes, TOptionDoc& Options, const QString& OperationId,
                   const QString& QuestionnaireId)
{
    // An encoding made only of spaces counts as empty, and the attribute is then left out.
    QString enctype;
    if (!QString(Options.EncType).remove(QLatin1Char(' ')).isEmpty())
        enctype = QStringLiteral("ENCTYPE=\"%1\"").arg(Options.EncType.toHtmlEscaped());
    // The address is an attribute value: a quote in it would end the tag.
    const QString action =
        (Options.MailTo ? QStringLiteral("MAILTO:") : QString()) + Options.AdresseRetour.toHtmlEscaped();
    const TTypeExploitation exploit = Options.ParamExploit();
    const bool modeMail = exploit == TTypeExploitation::teEMail || exploit == TTypeExploitation::teEMailSite;
    // Preview and print forms have no address and refuse to submit. In a mail mode with MailTo
    // set, TestSendMail decides. Otherwise the handler refuses a submit made by the user, while a
    // script calling submit() still passes, since that call does not run the handler. The address
    // is joined outside the arg call, so an escape such as %20 in it is not taken for a marker.
    if (SqueletteModeApercuImpression(Options.ModDravenhol))
        Lignes.Add(
            QStringLiteral("<FORM NAME=\"MRLFLD\" METHOD=\"POST\" ACTION=\"\" %1 onSubmit=\"return false;\">")
                .arg(enctype));
    else if (Options.MailTo && modeMail)
        Lignes.Add(QStringLiteral("<FORM NAME=\"MRLFLD\" METHOD=\"POST\" ACTION=\"") + action +
                   QStringLiteral("\" %1 onSubmit=\"return TestSendMail(this.SENDBTN)\">").arg(enctype));
    else
        Lignes.Add(QStringLiteral("<FORM NAME=\"MRLFLD\" METHOD=\"POST\" ACTION=\"") + action +
                   QStringLiteral("\" onSubmit=\"return false;\" %1>").arg(enctype));
    // The operation identifier comes first, and the questionnaire's own is used only when there is
    // no operation.
    const QString id = OperationId.isEmpty() ? QuestionnaireId : OperationId;
    Lignes.Add(QStringLiteral("<INPUT TYPE=HIDDEN NAME=1 VALUE=\"") + id.toHtmlEscaped() +
               QStringLiteral("\">"));
}

// Writes the hidden fields the page scripts read and fill, then the navigation buttons, and
// finally passes layout settings on to a page object. With Page at -1 and five pages, the PAGENO
// field holds 5.
void GenChampsCaches(TStringList& Lignes, TOptionDoc& Options, int PageCount, TLDVPageHTML& Pages,
                     bool VerifBeforeSubmit, int Page)
{
    // -1 asks for every page and -2 for a list of pages; no page is
    // numbered 0 either, so any page below 1 takes the page count.
    const int n = Page < 1 ? PageCount : Page;
    const TTypeModUtilisation mode = Options.ModDravenhol;
    // The popup goes before the hidden fields and receives the corrected number n, from which its
    // element id is built.
    if (mode == TTypeModUtilisation::tmuApercuEnLigne)
        GenPopupApercuEnLigne(Lignes, Options, PageCount, Pages, n);
    if (Pages.SavePage())
        Lignes.Add(ChampCache(Pages.SavePage()->GetNameHTML(), QString::number(n)));
    const char* const champs[][2] = {
        {"QDISABLED", "0"}, {"SUBOK", "0"},  {"CHANGEPWD", "0"}, {"QUESTREMP", ""}, {"ENQPARAM", ""},
        {"LANGUE", ""},     {"DECLNG", "0"}, {"GOTOPAGE", "0"},  {"SBMT", ""},      {"PARAM", "0"}};
    for (const auto& c : champs)
        Lignes.Add(ChampCache(QLatin1String(c[0]), QLatin1String(c[1])));
    Lignes.Add(ChampCache(QStringLiteral("PAGENO"), QString::number(n)));
    Lignes.Add(QStringLiteral("<BR>"));

    // These settings are made on the button list owned by the options, so they remain after the
    // call, including in the modes that return just below. The list gets Page itself, not n, and
    // so still sees the negative special values.
    TLBoutonDVS& boutons = Options.LstBouton();
    boutons.SetNoPage(Page);
    boutons.SetIsPageQuestObligatoire(Options.ListPageLiaison().GetIsPageObligatoire(Page));
    boutons.SetIsVerifAvtSubmit(VerifBeforeSubmit);
    boutons.SetIsEffacerPerso(Pages.IsAnnulerPerso());
    boutons.SetEcritScore(Options.ShowScore);
    boutons.SetNbPage(PageCount);
    // Printed pages and the online preview get no buttons, and the page settings at the end are
    // skipped for them too.
    if (mode == TTypeModUtilisation::tmuImpression || mode == TTypeModUtilisation::tmuApercuEnLigne ||
        mode == TTypeModUtilisation::tmuImpressionPapier ||
        mode == TTypeModUtilisation::tmuEditionImpressionPapier)
        return;
    // The HTML is produced from a copy, so the template analysis set below is not attached to the
    // list in the options.
    TLBoutonDVS copie(boutons.Owner());
    copie.Assign(boutons);
    for (const auto& b : copie)
        b->SetCaption(b->GetCaption());
    TLDVNode* document = SqueletteDocument(Options);
    TDVAnalyseModeleHTML* analyse = document ? document->AnalyseModeleHTML() : nullptr;
    copie.SetAnalyseModeleHTML(analyse);
    TDVPageHTML* page = SqueletteItem(&Pages, n - 1);
    // Stands in for the page's own list when number n has no page object. What GetHTML puts there
    // is then dropped, and the flag below is not set either.
    TStringList initPerso;
    bool useJs = false;
    copie.GetHTML(Lignes, page ? &page->ListeInit_Perso : &initPerso, useJs);
    if (useJs && page)
        page->UseListeInit_Perso = true;
    if (Pages.Count() == 0)
        return;
    // The settings go to the last page in the list, whatever n is.
    TDVPageHTML* derniere = Pages.GetItem(Pages.Count() - 1);
    // The editing preview forces absolute placement, even when the buttons' own position property
    // says otherwise.
    derniere->IsAbsolute =
        copie.HTMLProperties().Position().compare(QLatin1String("absolute"), Qt::CaseInsensitive) == 0 ||
        mode == TTypeModUtilisation::tmuApercuEdition;
    derniere->CorpsHTMLProperties().Assign(Options.HTMLProperties());
    if (analyse)
        derniere->ParserHTMLDeLePage().Assign(analyse->TagParserModif());
}

// Hidden fields for a page reached by a jump. The ten fixed fields have the same names and
// starting values as in GenChampsCaches, so a field added there should be considered here too. The
// page number is written twice, as PAGENO and as NUMPAGE.
void GenChampsCachesSautPage(int NoPage, TStringList& Lignes)
{
    const char* const champs[][2] = {
        {"QDISABLED", "0"}, {"SUBOK", "0"},  {"CHANGEPWD", "0"}, {"QUESTREMP", ""}, {"ENQPARAM", ""},
        {"LANGUE", ""},     {"DECLNG", "0"}, {"SBMT", ""},       {"PARAM", "0"},    {"GOTOPAGE", "0"}};
    for (const auto& c : champs)
        Lignes.Add(ChampCache(QLatin1String(c[0]), QLatin1String(c[1])));
    Lignes.Add(ChampCache(QStringLiteral("PAGENO"), QString::number(NoPage)));
    Lignes.Add(ChampCache(QStringLiteral("NUMPAGE"), QString::number(NoPage)));
}

// Copies the preview template into the page as a hidden popup and adds the script that starts it.
// The id carries the page number, so page 3 gets "Popup3" and several pages can stand in one file
// without a clash.
void GenPopupApercuEnLigne(TStringList& Lignes, TOptionDoc& Options, int PageCount, TLDVPageHTML& Pages,
                           int PageNo)
{
    const QString id = QStringLiteral("Popup%1").arg(PageNo);
    const QString modele = Options.EditPreviewHtm();
    if (TTagParserHTML parser; SqueletteChargeModele(modele, parser)) {
        // The template's head is not copied, so its styles and scripts are handed to the page
        // object instead. Without this the popup would lose them.
        if (TDVPageHTML* page = SqueletteItem(&Pages, PageNo - 1)) {
            FusionneBalisesStyle(parser, page->StyleCSSInt());
            GetScriptsBalises(parser, page->FichierJvsInt);
        }
        int premier = 0;
        int dernier = 0;
        SqueletteBornesCorps(parser, premier, dernier);
        const auto blocs = ListeBalisesBloc();
        // Looks for the first opening block tag in the body. The search stops at the first match,
        // and that tag becomes the popup's outer element.
        int bloc = -1;
        for (int i = premier; i <= dernier && bloc < 0; ++i) {
            const TTag* t = parser.GetTag(i);
            if (t->TypeTag() == TTypeTag::ttTag && !t->FinTag() && blocs->IndexOf(t->Name()) >= 0)
                bloc = i;
        }
        if (bloc >= 0) {
            TTag* t = parser.GetTag(bloc);
            t->SetValeur(QStringLiteral("id"), QStringLiteral("\"%1\"").arg(id));
            // The quotes are part of the stored value, so they are taken off before joining and
            // put back afterwards. A style "color:red" becomes
            // "color:red;display:none;position:absolute". The hiding part comes last because a
            // later declaration overrides an earlier one of the same property.
            const QString style = EnleveGuillemets(t->GetValeur(QStringLiteral("style")));
            const QString cache = QStringLiteral("display:none;position:absolute");
            t->SetValeur(QStringLiteral("style"),
                         QLatin1Char('"') + (style.isEmpty() ? cache : style + QLatin1Char(';') + cache) +
                             QLatin1Char('"'));
            // A tag marked dvsPage with the value 1 is filled with one choice per page, with
            // values from 1 to PageCount. The mark is removed first, so it does not reach the
            // written page.
            for (int i = bloc; i <= dernier; ++i) {
                TTag* u = parser.GetTag(i);
                if (u->TypeTag() != TTypeTag::ttTag || u->IndexOf(QStringLiteral("dvsPage")) < 0 ||
                    EnleveGuillemets(u->GetValeur(QStringLiteral("dvsPage"))).trimmed() != QLatin1String("1"))
                    continue;
                u->RemoveParamByName(QStringLiteral("dvsPage"));
                for (int p = 1; p <= PageCount; ++p) {
                    u->AddTag(QStringLiteral("<option value=\"%1\">").arg(p));
                    u->AddTag(SPageNo + QLatin1Char(' ') + QString::number(p));
                    u->AddTag(QStringLiteral("</option>"));
                }
            }
        }
        // The whole body is written, including what stands before and after the block chosen
        // above.
        for (int i = premier; i <= dernier; ++i)
            Lignes.Add(parser.GetTag(i)->Text());
    }
    // The script follows the popup's markup, so the element already exists when InitPopup receives
    // its id. SelectionClass must have been defined earlier in the page. These lines are written
    // even when the template could not be loaded.
    Lignes.Add(QStringLiteral("<script>"));
    Lignes.Add(QStringLiteral(" var SelectQ = new SelectionClass();"));
    Lignes.Add(QStringLiteral(" SelectQ.InitPopup(\"%1\");").arg(id));
    Lignes.Add(QStringLiteral("</script>"));
}

// Copies the body of the page-break template into the output, or adds nothing when the template
// cannot be loaded.
void GenSautPageImpression(TStringList& Lignes, TOptionDoc& Options, TLDVPageHTML& Pages)
{
    const QString modele = Options.PageBreakHtm();
    TTagParserHTML parser;
    if (!SqueletteChargeModele(modele, parser))
        return;
    // Styles, style sheets and scripts of the template go to the first page only, whichever page
    // the break follows. With no pages they are left out and the body is still written.
    if (TDVPageHTML* page = SqueletteItem(&Pages, 0)) {
        FusionneBalisesStyle(parser, page->StyleCSSInt());
        GetFeuillesStyleBalises(parser, page->FichierCSSInt);
        GetScriptsBalises(parser, page->FichierJvsInt);
    }
    int premier = 0;
    int dernier = 0;
    SqueletteBornesCorps(parser, premier, dernier);
    for (int i = premier; i <= dernier; ++i)
        Lignes.Add(parser.GetTag(i)->Text());
}

// Inserts the body of an HTML file into the output, as GenCadreEntete does for the virtual
// keyboard. An unreadable file adds nothing and raises no error here. Document may be null, in
// which case the attached files are not copied.
void GenCorpsFichierHTML(const QString& Fichier, TLDVNode* Document, TStringList& Lignes)
{
    TTagParserHTML parser;
    if (!parser.LoadFromFile(ResolveExistingPath(Fichier), true))
        return;
    parser.SetFichier(Fichier);
    if (Document) {
        TStringList fichiers;
        parser.FichiersAttache(fichiers);
        // Attached files go straight into the document's folder under their bare names, so two of
        // them with the same name in different folders share one target. Nothing is copied when
        // the document has no folder yet, and missing files are passed over.
        const QString dossier = ExtractFilePath(Document->Fichier());
        for (int i = 0; i < fichiers.Count(); ++i)
            if (!dossier.isEmpty() && FileExists(fichiers[i]))
                CopieFichierGenere(fichiers[i], dossier + ExtractFileName(fichiers[i]));
    }
    int debut = parser.IndexOfName(QStringLiteral("BODY"));
    int fin = parser.IndexOfName(QStringLiteral("/BODY"));
    if (debut < 0)
        debut = 0;
    if (fin < 0)
        fin = parser.Count() - 1;
    // The two body tags themselves are left out: with the opening one at item 4 and the closing
    // one at item 9, items 5 to 8 are written.
    for (int i = debut + 1; i < fin; ++i)
        Lignes.Add(parser.GetTag(i)->Text());
}

// Registers each function under a text name, with a small adapter that takes its arguments from
// the context. This has to run before a generator asks for one of these names. The positions in
// Textes and Entiers are a convention with the caller that the compiler cannot check, so both
// sides must change together.
void EnregistreEmetteursSquelette()
{
    EnregistreEmetteurPage(QStringLiteral("GenCadreEntete"), [](TContexteEmetteur& c) {
        GenCadreEntete(c.Document.DocumentTemplate(), c.Lignes, c.Document.OptionDoc(), &c.Pages);
    });
    EnregistreEmetteurPage(QStringLiteral("GenCadrePied"), [](TContexteEmetteur& c) {
        GenCadrePied(c.Document.DocumentTemplate(), c.Lignes, c.Document.OptionDoc());
    });
    // Textes: the title, the charset.
    EnregistreEmetteurPage(QStringLiteral("GenEnteteHTML"), [](TContexteEmetteur& c) {
        GenEnteteHTML(c.Lignes, c.Textes.value(0), c.Textes.value(1));
    });
    EnregistreEmetteurPage(QStringLiteral("GenSautPageImpression"), [](TContexteEmetteur& c) {
        GenSautPageImpression(c.Lignes, c.Document.OptionDoc(), c.Pages);
    });
    // Entiers: the load, unload and before-unload flags.
    EnregistreEmetteurPage(QStringLiteral("GenBaliseBody"), [](TContexteEmetteur& c) {
        GenBaliseBody(c.Lignes, c.Document.OptionDoc(), c.Entiers.value(0) != 0, c.Entiers.value(1) != 0,
                      c.Entiers.value(2) != 0);
    });
    EnregistreEmetteurPage(QStringLiteral("GenTitreDocument"), [](TContexteEmetteur& c) {
        GenTitreDocument(c.Lignes, c.Document.OptionDoc(), &c.Pages);
    });
    // Textes: the operation, the questionnaire identifier (the classic file
    // that follows is not used).
    EnregistreEmetteurPage(QStringLiteral("GenBaliseForm"), [](TContexteEmetteur& c) {
        GenBaliseForm(c.Lignes, c.Document.OptionDoc(), c.Textes.value(0), c.Textes.value(1));
    });
    // Entiers: the page count, the check-before-submit flag.
    EnregistreEmetteurPage(QStringLiteral("GenChampsCaches"), [](TContexteEmetteur& c) {
        // The page number comes from the context itself, not from Entiers, and may be one of the
        // special values below 1 that GenChampsCaches handles.
        GenChampsCaches(c.Lignes, c.Document.OptionDoc(), c.Entiers.value(0), c.Pages,
                        c.Entiers.value(1) != 0, c.Page);
    });
    // This function returns its text instead of filling a list, so the adapter adds the result as
    // one entry.
    EnregistreEmetteurPage(QStringLiteral("GetStylesQuestionsHTML"),
                           [](TContexteEmetteur& c) { c.Lignes.Add(GetStylesQuestionsHTML(c.Document)); });
}
