// Writing the files of a generation: one file per page and the file of the
// whole document, each in template mode or plain mode.
#include "survey/model/tldvpagehtml.h"

#include "base/pathfunctions.h"
#include "base/tagsearches.h"
#include "base/tlistint.h"
#include "base/tutf8encodingsansbom.h"
#include "platform/exception.h"
#include "platform/tfilestream.h"
#include "platform/winpath.h"
#include "survey/model/balisesbody.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/pagehtmlbalises.h"
#include "survey/model/tdvhtmlproperties.h"

namespace {

// Turns the page list into HTML files, one per page and one for the whole document. Each output
// either pours text into a template that contains the body marker, or stacks the stored header,
// form, body and footer lines when there is no such template. In both outputs a template first has
// its resources localised, edit markers added, edited files applied and head completed; its BODY
// is then filled in place or cut into head, body and tail. Page numbers count from 1 while GetItem
// counts from 0. The title marker is replaced last, so it also works inside poured text.
const QString MarqueCorps = QStringLiteral("[]");
const QString MarqueTitre = QStringLiteral("[TITLE]");
const QString OnLoadPage = QStringLiteral("init_page(document.MRLFLD.PAGENO.value)");

// A page that cannot be written stops the generation, naming it.
void EcritUtf8(const QString& fichier, const QString& texte)
{
    EcritFichierGenere(fichier, GetUTF8SansBOM()->GetBytes(texte));
}

// For a text item Name() holds the text itself, so a marker sitting in a tag's attribute is not
// touched. The replacement works on a temporary copy, which SetTextItem then stores.
void RemplaceTitreItems(T_TagParser& parser, const QString& titre)
{
    for (int i = 0; i < parser.Count(); ++i) {
        TTag* tag = parser.GetTag(i);
        if (tag->TypeTag() == TTypeTag::ttText && tag->Name().contains(MarqueTitre))
            tag->SetTextItem(QString(tag->Name()).replace(MarqueTitre, titre));
    }
}

// The BODY tag's onload calls the page initialisation after its own code.
void AjouteOnLoad(TTag& body)
{
    const QString ancien = body.GetValeur(QStringLiteral("onload"));
    const QString valeur = ancien.isEmpty() ? QString(QLatin1Char('"') + OnLoadPage + QLatin1Char('"'))
                                            : QString(ancien + QLatin1Char(';') + OnLoadPage);
    body.SetValeur(QStringLiteral("onload"), valeur);
}

// The search starts at item 0. When the block is found, debut and fin receive the indexes of its
// opening and closing items.
bool BlocTag(const QString& nom, const T_TagParser& parser, int& debut, int& fin)
{
    return ChercheBlocTag(nom, parser, debut, fin, 0, -1);
}

// Either flag alone is enough to select the print layout, which is 210 mm wide, the width of an A4
// sheet.
bool EstImpression(bool editionImpression, bool aImprimer)
{
    return editionImpression || aImprimer;
}

} // namespace

// N runs from 1 to Count().
void TLDVPageHTML::GenerePageHTML(int N)
{
    TDVPageHTML& page = *GetItem(N - 1);
    TTagParserHTML parser;
    // A template that loads but has no "[]" in its text counts as no template, and the page is
    // then written in plain mode.
    if (ChargeModele(page, parser) && ChercheTexte(parser, MarqueCorps, 0, false) >= 0) {
        GenerePageModele(N, parser);
        EcritUtf8(NomFichierPage(N), parser.Text());
        return;
    }
    TStringList lignes;
    GenerePagePlain(N, lignes);
    EcritUtf8(NomFichierPage(N), lignes.Text());
}

// The caller has already loaded the template and found the body marker in it. The parser is
// changed in place and the caller writes its text out.
void TLDVPageHTML::GenerePageModele(int N, TTagParserHTML& parser)
{
    TDVPageHTML& page = *GetItem(N - 1);
    // A parser with no file name of its own falls back on the common model, since the folder is
    // needed to resolve the template's resources.
    const QString modele = parser.Fichier().isEmpty() ? ModeleHTML : parser.Fichier();
    LocaliseRessourcesHTML(parser, modele, nullptr, ExtractFilePath(modele));
    // Markers come before edited files: the edited list finds its targets by name, and this step
    // gives names such as MRLFLD_IMG1 to the items that have none.
    AjouteMarqueursEdition(parser);
    AppliqueFichiersEdites(LstFichEditDVS, parser, IsADeployer);
    PrepareTete(parser, N, false);
    // A template holding its own form receives no body.
    int debutForm = -1;
    int finForm = -1;
    // Searched after the head is prepared, because the items inserted there push BODY to a higher
    // index.
    const int debutBody = ChercheTypeNomTag(TTypeTag::ttTag, QStringLiteral("BODY"), parser, 0, -1, true);
    if (!BlocTag(QStringLiteral("FORM"), parser, debutForm, finForm) && debutBody >= 0) {
        if (IsOnLoadPage)
            AjouteOnLoad(*parser.GetTag(debutBody));
        TStringList divs;
        AjouteDivsDebutCorps(page, divs);
        for (int i = 0; i < divs.Count(); ++i)
            InsereTexte(parser, debutBody + 1, divs[i]);
        // Searched after the divs are inserted just behind BODY, since they shift the items that
        // follow.
        const int marque = ChercheTexte(parser, MarqueCorps, 0, false);
        if (marque >= 0) {
            QString corps = LignesEnTexte(page.CorpsHTML);
            // The three-argument arg() substitutes in one pass, so a "%1" that happens to be in
            // the page body stays as it is.
            if (page.IsAbsolute)
                corps =
                    QStringLiteral("<div id=\"%1\" style=\"%2\">%3</div>")
                        .arg(QStringLiteral("_contnts"), page.CorpsHTMLProperties().GetStyleHTML(), corps);
            // Collects what replaces the marker, in output order. The title of page 1 stands
            // before the form opening, while header, body, footer and hidden fields stand inside
            // the form.
            TStringList autour;
            if (N == 1)
                autour.AddStrings(Title);
            autour.Add(QString());
            autour.AddStrings(Formulaire);
            if (Compagnon) {
                autour.Add(QString());
                autour.Add(Comapgnon_HTML_IE);
            }
            autour.AddStrings(Entete);
            autour.Add(corps);
            if (IsDernierePage(N))
                autour.AddStrings(FinDocument);
            autour.AddStrings(PiedDePage);
            autour.AddStrings(page.TSLHiddenName);
            TTag* item = parser.GetTag(marque);
            // Text around the marker in the same item survives: "A[]B" becomes A, the poured
            // lines, then B. The replacement does not rescan what it inserts, so a "[]" in a
            // page's script is kept. The closing FORM added next matches the opening that came
            // with Formulaire.
            item->SetTextItem(QString(item->Name()).replace(MarqueCorps, LignesEnTexte(autour)));
            InsereBalise(parser, marque + 1, QStringLiteral("</FORM>"));
        }
    }
    RemplaceTitreItems(parser, TitreDoc);
}

// Builds the page from the stored blocks alone. The page's Form and Body flags each govern both an
// opening and its closing, so the two tests of a flag must stay in step.
void TLDVPageHTML::GenerePagePlain(int N, TStringList& lignes)
{
    TDVPageHTML& page = *GetItem(N - 1);
    const bool impression = EstImpression(IsEditionImpression, IsAImprimer);
    lignes.AddStrings(EnteteHTML);
    // A page that is not deployed gets the no-cache entries; a deployed one gets the compatibility
    // META in simulation and nothing extra otherwise.
    if (!IsADeployer)
        GetMetaSansCache(lignes);
    else if (IsSimulation)
        lignes.Add(QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=Edge\" />"));
    lignes.AddStrings(FeuillesCSSInt());
    if (page.Form)
        lignes.AddStrings(JavascriptsAndCSS);
    lignes.Add(QStringLiteral("</HEAD>"));
    if (page.Body) {
        if (page.UseBodyBackGround)
            GenBaliseBodyCouleur(lignes, page.BodyBackGround);
        else
            lignes.AddStrings(Body);
    }
    // Opened after BODY and before the form, so it has to be closed after the form and before the
    // end of BODY.
    if (impression)
        lignes.Add(QStringLiteral("<div style=\"width:210mm;padding:0mm 10mm;overflow:hidden\">"));
    AjouteDivsDebutCorps(page, lignes);
    if (page.Form)
        lignes.AddStrings(Entete);
    if (page.Titre && N == 1)
        lignes.AddStrings(Title);
    if (page.Form)
        lignes.AddStrings(Formulaire);
    if (Compagnon)
        lignes.Add(Comapgnon_HTML_IE);
    lignes.AddStrings(page.CorpsHTML);
    if (IsDernierePage(N))
        lignes.AddStrings(FinDocument);
    if (page.Form) {
        lignes.AddStrings(PiedDePage);
        lignes.AddStrings(page.TSLHiddenName);
        lignes.Add(QStringLiteral("</FORM>"));
    }
    if (impression)
        lignes.Add(QStringLiteral("</div>"));
    if (page.Body)
        lignes.Add(QStringLiteral("</BODY>"));
    lignes.Add(QStringLiteral("</HTML>"));
    // Done once all blocks are stacked, so the marker is replaced wherever it came from.
    for (int i = 0; i < lignes.Count(); ++i)
        if (lignes[i].contains(MarqueTitre))
            lignes.Put(i, QString(lignes[i]).replace(MarqueTitre, TitreDoc));
}

// Cuts the template of page N into Tete, up to and including the form opening, Corps, which still
// holds the body marker, and Queue, from the closing FORM on. Returns false when the template
// cannot be loaded, already has a FORM block, or has no BODY block.
bool TLDVPageHTML::DecoupeModele(int N, TModeleDecoupe& modele)
{
    const TDVPageHTML& page = *GetItem(N - 1);
    TTagParserHTML parser;
    if (!ChargeModele(page, parser))
        return false;
    const QString fichier = parser.Fichier().isEmpty() ? ModeleHTML : parser.Fichier();
    LocaliseRessourcesHTML(parser, fichier, nullptr, ExtractFilePath(fichier));
    AjouteMarqueursEdition(parser);
    AppliqueFichiersEdites(LstFichEditDVS, parser, IsADeployer);
    PrepareTete(parser, N, true);
    // Handled before the BODY block is located, because inserting a missing title text shifts the
    // items behind it.
    const int titre = ChercheTypeNomTag(TTypeTag::ttTag, QStringLiteral("TITLE"), parser, 0, -1, true);
    if (titre >= 0) {
        if (titre + 1 < parser.Count() && parser.GetTag(titre + 1)->TypeTag() == TTypeTag::ttText)
            parser.GetTag(titre + 1)->SetTextItem(TitreDoc);
        else
            InsereTexte(parser, titre + 1, TitreDoc);
    }
    int debut = -1;
    int fin = -1;
    if (BlocTag(QStringLiteral("FORM"), parser, debut, fin) ||
        !BlocTag(QStringLiteral("BODY"), parser, debut, fin))
        return false;
    if (IsOnLoadPage)
        AjouteOnLoad(*parser.GetTag(debut));
    // One form for the whole file: its end goes into the tail, after the
    // last page.
    InsereBalise(parser, fin, QStringLiteral("</FORM>"));
    // The closing FORM went in first, while fin was still valid. With BODY at 10 and its end at
    // 20, the closing FORM takes 20; this insertion at 11 then pushes it to 21, which is fin + 1.
    InsereTexte(parser, debut + 1, LignesEnTexte(Formulaire));
    const int formulaire = debut + 1;
    const int finForm = fin + 1;
    // With those numbers Tete is items 0 to 11, Corps 12 to 20 and Queue 21 to the end.
    modele.Tete = parser.GetTextCut(0, formulaire);
    modele.Corps = DivsDebutCorps(page);
    // An empty BODY leaves no item between the form opening and its end, so there is nothing to
    // cut and Corps keeps just the opening divs.
    if (finForm - 1 > formulaire)
        modele.Corps += parser.GetTextCut(formulaire + 1, finForm - 1);
    modele.Queue = parser.GetTextCut(finForm, parser.Count() - 1);
    return true;
}

// A null ListePage means all pages. The text is composed in memory, and the file is written once
// at the end.
void TLDVPageHTML::GenereDocumentEntier(const TListInt* ListePage)
{
    const bool impression = EstImpression(IsEditionImpression, IsAImprimer);
    TStringList lignes;
    bool modeModele = false;
    // The first page alone decides the mode for the whole document; an empty list goes to plain
    // mode.
    if (Count() > 0) {
        TTagParserHTML parser;
        modeModele = ChargeModele(*GetItem(0), parser) && ChercheTexte(parser, MarqueCorps, 0, false) >= 0;
    }
    // The page event is raised for the whole list before composing starts, except when printing
    // without a template.
    if (!(impression && !modeModele))
        for (int i = 1; i <= Count(); ++i)
            DoOnCreatePageHTML(i, Count());
    if (modeModele)
        GenereDocumentModele(ListePage, lignes);
    else
        GenereDocumentPlain(ListePage, lignes);
    QString texte = lignes.Text();
    texte.replace(MarqueTitre, TitreDoc);
    const QString fichier =
        (PageCount == 1 && !IsADeployer) ? AjouteSuffixeNom(FichierHTML, QStringLiteral("_1")) : FichierHTML;
    EcritUtf8(fichier, texte);
}

// The list holds NoPage values, not positions in the page list; an empty list keeps no page.
bool TLDVPageHTML::EstRetenue(const TDVPageHTML& page, const TListInt* ListePage)
{
    return !ListePage || ListePage->IndexOf(page.NoPage) >= 0;
}

// Shared by the template and plain print outputs. Header and title appear once, before the framed
// zone, and the page bodies follow one another inside it.
void TLDVPageHTML::AjoutePagesImprimees(const TListInt* ListePage, TStringList& lignes) const
{
    lignes.AddStrings(PagebreakHtm);
    lignes.AddStrings(Entete);
    lignes.AddStrings(Title);
    lignes.Add(QStringLiteral("<div id=\"zonePrint\" style=\"width:210mm;padding:0mm 10mm;border:1px solid "
                              "black;overflow:hidden\">"));
    for (int n = 1; n <= Count(); ++n) {
        const TDVPageHTML& page = *GetItem(n - 1);
        if (!page.IsGenereHTML || !EstRetenue(page, ListePage))
            continue;
        lignes.AddStrings(page.CorpsHTML);
        if (n < Count()) {
            lignes.AddStrings(page.TSLHiddenName);
        } else {
            lignes.AddStrings(FinDocument);
            lignes.AddStrings(PiedDePage);
        }
    }
    lignes.Add(QStringLiteral("</div>"));
}

// Printing pours all kept pages into a single marker of page 1's template. Otherwise each kept
// page is poured into the body of its own template, and the file gets one head and one tail.
void TLDVPageHTML::GenereDocumentModele(const TListInt* ListePage, TStringList& lignes)
{
    const bool impression = EstImpression(IsEditionImpression, IsAImprimer);
    const int derniere = Count();
    if (impression) {
        TModeleDecoupe modele;
        if (!DecoupeModele(1, modele))
            return;
        TStringList contenu;
        AjoutePagesImprimees(ListePage, contenu);
        lignes.Add(modele.Tete);
        lignes.Add(QString(modele.Corps).replace(MarqueCorps, LignesEnTexte(contenu)));
        lignes.Add(modele.Queue);
        return;
    }
    bool teteEcrite = false;
    QString queue;
    for (int n = 1; n <= derniere; ++n) {
        const TDVPageHTML& page = *GetItem(n - 1);
        if (!EstRetenue(page, ListePage))
            continue;
        TModeleDecoupe modele;
        // A page whose template cannot be cut is left out, and the head is then taken from the
        // next page that can.
        if (!DecoupeModele(n, modele))
            continue;
        TStringList contenu;
        contenu.AddStrings(Entete);
        if (!teteEcrite)
            contenu.AddStrings(Title);
        if (Compagnon)
            contenu.Add(Comapgnon_HTML_IE);
        contenu.AddStrings(page.CorpsHTML);
        if (n == derniere)
            contenu.AddStrings(FinDocument);
        contenu.AddStrings(PiedDePage);
        QString texte = LignesEnTexte(contenu);
        if (page.IsAbsolute)
            texte = QStringLiteral("<div id=\"_contnts\" style=\"%1\">%2</div>")
                        .arg(page.CorpsHTMLProperties().GetStyleHTML(), texte);
        // The first page written opens the file.
        if (!teteEcrite) {
            lignes.Add(modele.Tete);
            teteEcrite = true;
        }
        lignes.Add(QString(modele.Corps).replace(MarqueCorps, texte));
        if (n < derniere) {
            lignes.AddStrings(page.TSLHiddenName);
            lignes.AddStrings(SeparateurDePage);
        }
        // Overwritten at each page, so the tail comes from the last page written while the head
        // comes from the first.
        queue = modele.Queue;
    }
    if (teteEcrite)
        lignes.Add(queue);
}

// Has the same page loop as the template variant, but a single BODY and a single form enclose all
// the pages.
void TLDVPageHTML::GenereDocumentPlain(const TListInt* ListePage, TStringList& lignes)
{
    const bool impression = EstImpression(IsEditionImpression, IsAImprimer);
    const int derniere = Count();
    lignes.AddStrings(EnteteHTML);
    lignes.AddStrings(FeuillesCSSInt());
    lignes.AddStrings(JavascriptsAndCSS);
    // The audience script goes into deployed documents alone, so tests and previews do not load
    // it.
    if (IsADeployer && UseGoogleAnalytics) {
        lignes.Add(QStringLiteral("<script>"));
        lignes.Add(GoogleAnalyticsScript);
        lignes.Add(QStringLiteral("</script>"));
    }
    lignes.Add(QStringLiteral("</HEAD>"));
    lignes.AddStrings(Body);
    lignes.AddStrings(Formulaire);
    if (impression) {
        AjoutePagesImprimees(ListePage, lignes);
    } else {
        bool premiere = true;
        for (int n = 1; n <= derniere; ++n) {
            const TDVPageHTML& page = *GetItem(n - 1);
            if (!EstRetenue(page, ListePage))
                continue;
            if (Compagnon)
                lignes.Add(Comapgnon_HTML_IE);
            AjouteDivsDebutCorps(page, lignes);
            lignes.AddStrings(Entete);
            // Tied to the first page kept, which need not be page 1 when ListePage filters the
            // pages.
            if (premiere)
                lignes.AddStrings(Title);
            premiere = false;
            lignes.AddStrings(page.CorpsHTML);
            if (n < derniere) {
                lignes.AddStrings(PiedDePage);
                lignes.AddStrings(page.TSLHiddenName);
                lignes.AddStrings(IsAImprimer ? SeparateurDePageImpression : SeparateurDePage);
            } else {
                lignes.AddStrings(FinDocument);
                lignes.AddStrings(PiedDePage);
            }
        }
    }
    lignes.Add(QStringLiteral("</FORM>"));
    lignes.Add(QStringLiteral("</BODY>"));
    lignes.Add(QStringLiteral("</HTML>"));
}
