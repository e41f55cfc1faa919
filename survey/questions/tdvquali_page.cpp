// The closed question in a generated page: the rendering code, the frame of
// its output, its hidden fields, boxes and lists, drop-down lists, the list
// read from a text file, the rotation and answer-control lines and the
// mandatory-answer checks.
#include "base/format.h"
#include "base/tobjtableauhtml.h"
#include "base/webtext.h"
#include "platform/lignesfacultatives.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/balisesreponses.h"
#include "survey/elements/scriptsobligation.h"
#include "survey/model/taffcondrep.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tlobjpropflash.h"
#include "survey/model/tvultarmultimedia.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/questions/tdvquali.h"

namespace {

// Case passes this answer on as a flag to the box helpers, so a new right-hand kind has to be
// listed here as well as placed inside the range that EstCase tests.
bool EstDroite(TTypePresQuali p)
{
    return p == TTypePresQuali::tqCocheNumDroite || p == TTypePresQuali::tqCocheNonNumDroite ||
           p == TTypePresQuali::tqCocheNoPuceDroite;
}

// Tests a numeric range, so it depends on the order of TTypePresQuali: any enumerator placed
// between the two ends counts as a box kind, and one added outside them does not.
bool EstCase(TTypePresQuali p)
{
    return static_cast<int>(p) >= static_cast<int>(TTypePresQuali::tqCocheNumGauche) &&
           static_cast<int>(p) <= static_cast<int>(TTypePresQuali::tqCocheNoPuceDroite);
}

bool EstNumerote(TTypePresQuali p)
{
    return p == TTypePresQuali::tqCocheNumGauche || p == TTypePresQuali::tqCocheNumDroite;
}

// Clears what lives for one output of the question, however it ends.
struct FinSortie
{
    // Must hold a callable: the destructor calls it without a test, and an empty std::function
    // would throw from a destructor, which ends the program.
    std::function<void()> fin;
    // Runs on each way out of the scope, exceptions included. Locals declared after the guard are
    // already gone by then, so the callback must not refer to them.
    ~FinSortie() { fin(); }
};

} // namespace

// ---- rendering code -----------------------------------------------------------------------

TTypePresListe TDVQuali::GetTypePresent() const
{
    const TTypePresQuali p = Presentation();
    // Decided before the survey mode and the switch. On paper any presentation other than boxes
    // falls back to tqNone, unless FIsMapping is set. A cursor, for example, then reaches
    // EcritListesCases and is drawn as a table of plain boxes.
    if (!IsCaseACocher() && !FIsMapping && IsModImpressionPapier())
        return TTypePresListe::tqNone;
    // This mode overrides the presentation chosen for the question, so the switch below matters
    // only for the other modes.
    if (const IDocumentDV* document = const_cast<TDVQuali*>(this)->DocumentDV();
        document && document->ParamExploit() == TTypeExploitation::teCAMI)
        return TTypePresListe::tqPresCAMI;
    // Left and right variants share one code, because the side changes only the box itself, and
    // Case works that out again from the presentation.
    switch (p) {
    case TTypePresQuali::tqCocheNumGauche:
    case TTypePresQuali::tqCocheNumDroite:
        return TTypePresListe::tqNum;
    case TTypePresQuali::tqCocheNonNumGauche:
    case TTypePresQuali::tqCocheNonNumDroite:
        return TTypePresListe::tqPuce;
    case TTypePresQuali::tqCocheNoPuceGauche:
    case TTypePresQuali::tqCocheNoPuceDroite:
        return TTypePresListe::tqNone;
    case TTypePresQuali::tqCurseur:
    case TTypePresQuali::tqCurseurSansBarre:
    case TTypePresQuali::tqCurseurSansImage:
        return TTypePresListe::tqPresCurseur;
    case TTypePresQuali::tqImageMAP:
        return TTypePresListe::tqPresImageMAP;
    case TTypePresQuali::tqFlash:
        return TTypePresListe::tqPresFlash;
    case TTypePresQuali::tqOrdonneeFlash:
        return TTypePresListe::tqPresOrdonneeFlash;
    case TTypePresQuali::tqOrdonneeHTML:
        return TTypePresListe::tqPresOrdonneeHTML;
    case TTypePresQuali::tqSelectRepByHTML:
        return TTypePresListe::tqPresSelectHTML;
    // Takes tqListe and any presentation not named above, so a new presentation without its own
    // case comes out as drop-down lists.
    default:
        return TTypePresListe::tqListeOption;
    }
}

// ---- shared helpers -------------------------------------------------------------------------

bool TDVQuali::ScriptActif() const
{
    // The document's setting wins. The question's own FJavaScript counts only when it belongs to
    // no TLDVNode.
    auto* document = dynamic_cast<TLDVNode*>(const_cast<TDVQuali*>(this)->DocumentDV());
    return document ? document->JavaScript() : FJavaScript;
}

TDVPageHTML* TDVQuali::PageEnCours() const
{
    return PageQuestionEnCours(*this);
}

QString TDVQuali::LibelleReponseHTML(int Index) const
{
    auto* reponse = Fils(Index);
    if (!reponse)
        return {};
    const QString texte = reponse->GetTextHTML();
    // The font wrapper is added only when the answer carries a font of its own; otherwise its HTML
    // text is returned as it stands.
    return reponse->Font ? FormatTextePoliceHTML(*reponse->Font, texte) : texte;
}

// NoReponse is the zero-based index here, not the one-based number used in field names. When there
// is no such answer an empty string is still added.
void TDVQuali::GetLibelleReponse(TStringList& TSL, int NoReponse) const
{
    TSL.Add(LibelleReponseHTML(NoReponse));
}

// Index must designate an existing answer, since the child is dereferenced for its class without a
// test. The single-box methods check the range first, and the list writers loop up to
// NbReponsesReelles.
QString TDVQuali::Case(int Index, bool AvecLibelle, TTypePresQuali Kind, bool AvecNumero)
{
    // A question shown as a list or a cursor can still be asked for a box; it then gets the plain
    // left-hand kind, without a number.
    if (!EstCase(Kind))
        Kind = TTypePresQuali::tqCocheNoPuceGauche;
    // Index counts from 0, while the number shown, the value posted and the field names count from
    // 1: the answer at index 2 is number 3.
    const int k = Index + 1;
    const int a = NbReponsesReelles();
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    const QString numero = AvecNumero && EstNumerote(Kind) ? QString::number(k) : QString();
    const QString libelle = AvecLibelle ? LibelleReponseHTML(Index) : QString();
    const QString nom = NameHTML();
    if (PlusieursReponses())
        return GetCaseHTMLCheckBox(ScriptActif(), EstDroite(Kind), numero, nom, ModeleCaseDisabled(),
                                   ModeleCaseChecked(), ModeleCaseUnchecked(), AbsoluteIndex(),
                                   ClasseReponseQuestion(*Fils(Index)), Disabled(), document, libelle,
                                   QString::number(k), a, k, NoVulQuestion());
    return GetCaseHTMLRadio(EstDroite(Kind), numero, NoVulQuestion(), document ? AbsoluteIndex() : -1, a, 1,
                            false, false, nom, ModeleCaseDisabled(), ModeleCaseChecked(),
                            ModeleCaseUnchecked(), ClasseReponseQuestion(*Fils(Index)), Disabled(), document,
                            libelle, QString::number(k), k);
}

bool TDVQuali::DansRotation(int Index, bool SansInclusExclu) const
{
    // With FIsQuestLiaisEnrichit set, the last answer keeps its place whatever the second argument
    // says: of five answers, index 4 gives k = 5 and is left out.
    const int k = Index + 1;
    if (k == NbReponsesReelles() && FIsQuestLiaisEnrichit)
        return false;
    // When true, the inclusion and exclusion answers rotate with the others. Boxes pass true; the
    // options of drop-down lists pass false, which keeps those two answers out of the rotation.
    if (!SansInclusExclu)
        return true;
    return !(FUseCheckInclusion && k == FRepCheckInclusion) &&
           !(FUseCheckExclusion && k == FRepCheckExclusion);
}

bool TDVQuali::AvecControle(int Index) const
{
    // The two question-wide modes register each answer; without them only an answer with controls
    // of its own is registered. A child that is not a TDVReponse gives a null pointer, which
    // counts as having none.
    const auto* reponse = dynamic_cast<const TDVReponse*>(Fils(Index));
    return FctOnly() || FctExclude() || (reponse && reponse->ControlesRep().Count() > 0);
}

void TDVQuali::AjouteRotation(const QString& Id)
{
    // Builds the inside of a JavaScript array, quoted and separated by commas, so two calls give
    // 'line_4_1','line_4_2'. The brackets are added by EcritRotationEtControles.
    const QString item = u'\'' + Id + u'\'';
    FStrRotation = FStrRotation.isEmpty() ? item : FStrRotation + u',' + item;
}

void TDVQuali::AjouteControle(const QString& Id, int NoReponse)
{
    // With a number the entry is a pair such as ['line_4_2',2], the number counting from 1; a
    // negative number leaves the quoted id alone.
    const QString item = NoReponse >= 0 ? Format(QStringLiteral("['%s',%d]"), {Id, NoReponse})
                                        : Format(QStringLiteral("'%s'"), {Id});
    FStrFctOnlyOrExclude = FStrFctOnlyOrExclude.isEmpty() ? item : FStrFctOnlyOrExclude + u',' + item;
}

// To be called once the answers are written, because it reads the two strings that AjouteRotation
// and AjouteControle fill along the way.
void TDVQuali::EcritRotationEtControles(bool SeulementSiControles)
{
    TLDVPageHTML* pages = nullptr;
    int idx = -1;
    getTLDVPageHTML(pages, idx);
    // The lines are kept on the page being generated; when no valid page is bound to the question,
    // the ids gathered so far are simply not used.
    if (!pages || idx < 0 || idx >= pages->Count())
        return;
    TDVPageHTML& page = *pages->GetItem(idx);
    // Comes before the early return below, so SeulementSiControles can hold back the control lines
    // but not the rotation.
    if (FRotation && !FStrRotation.isEmpty()) {
        page.ListeRotations.Add(Format(QStringLiteral("RotationTbl([%s]);"), {FStrRotation}));
        pages->Rotation = true;
    }
    if (SeulementSiControles && FStrFctOnlyOrExclude.isEmpty())
        return;
    // Answer conditions take precedence over the question-wide modes. A question that has both
    // registers one AddCtrlItem line here and none in the other list.
    if (RepConditions().Count() > 0) {
        page.ListeFctControlReponse.Add(Format(QStringLiteral("AddCtrlItem('%s',[%s],%s)"),
                                               {NameHTML(), FStrFctOnlyOrExclude, QStringLiteral("true")}));
        pages->FctControlReponse = true;
    } else if ((FctExclude() || FctOnly()) && FctQuestions().Count() > 0) {
        // The last argument tells the two modes apart: it follows FctOnly, so a question with both
        // modes set is treated as FctOnly.
        page.ListeFctOnlyOrExclude.Add(Format(QStringLiteral("AddCtrlItem('%s',[%s],%s)"),
                                              {NameHTML(), FStrFctOnlyOrExclude, JvsBooleen(FctOnly())}));
        pages->FctOnlyOrExclude = true;
    }
}

int TDVQuali::EcartReponses(bool Vertical) const
{
    // The question's own gap applies to vertical layouts only, and needs both its switch and a
    // value of at least 1. Otherwise the document's gap is used, or 0 without a document; callers
    // write no padding below 1.
    if (FEcartInterReponse >= 1 && FUseEcartInterReponse && Vertical)
        return FEcartInterReponse;
    auto* document = dynamic_cast<TLDVNode*>(const_cast<TDVQuali*>(this)->DocumentDV());
    return document ? document->OptionDoc().EcartXInterReponse : 0;
}

int TDVQuali::SourceLiaison() const
{
    auto* document = dynamic_cast<TLDVNode*>(const_cast<TDVQuali*>(this)->DocumentDV());
    // A link needs a document with scripts on and a question that has its place in it. Callers
    // test for a result of 0 or more before they add an event handler.
    if (!document || !document->JavaScript() || AbsoluteIndex() < 0)
        return -1;
    TLLiaisonQuest* liens = document->OptionDoc().ListPageLiaison().GetItemPage(NoPage());
    if (!liens)
        return -1;
    // The result is the source's own index, not its place in the link list. It becomes the first
    // number of the handler's name: source 2 for a question at 5 gives verif_Q2_5.
    const int i = liens->IndexOfSrce(NoVulQuestion(), 0);
    return i < 0 ? -1 : liens->Items(i)->IndexSrce();
}

// Position is the place of the answer's radio button in the order the page writes them, which
// differs from Index when answers run down several columns. It is used only for single-answer
// radio buttons.
QString TDVQuali::ImageReponse(int Index, int Position)
{
    const auto* reponse = dynamic_cast<const TDVReponse*>(Fils(Index));
    // An empty result is how callers learn that the answer has no picture, and they then leave out
    // the table that would hold it.
    if (!reponse || reponse->VultarMultimedia().AffichageImage != 8)
        return {};
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    QString fichier = reponse->VultarMultimedia().CheminImage();
    if (document)
        fichier = document->GetCheminFichierDocument(fichier);
    // A picture that cannot be read counts as 0 by 0. Only the popup window depends on these
    // figures; the size shown in the page comes from the question's settings.
    const QSize naturelle = TailleFichierImage(fichier);
    const int largeur = naturelle.isValid() ? naturelle.width() : 0;
    const int hauteur = naturelle.isValid() ? naturelle.height() : 0;
    QString taille;
    // Either dimension is enough to make this string non-empty, and the string also decides below
    // whether the picture reacts to clicks at all.
    if (FLargeurImageDef > 0)
        taille = Format(QStringLiteral("width=\"%d\" "), {FLargeurImageDef});
    if (FHauteurImageDef > 0)
        taille += Format(QStringLiteral("height=\"%d\""), {FHauteurImageDef});
    // The full path serves to measure the picture; the page itself gets the bare file name,
    // escaped because it goes inside an attribute.
    const QString src = ExtractFileName(fichier).toHtmlEscaped();
    const QString nom = NameHTML();
    const int k = Index + 1;
    QString balise;
    // A click selects the answer in one of three ways: through CallSelectQuali when the boxes are
    // themselves pictures, by toggling the answer's own checkbox, or by checking one button of the
    // shared R1 group, found by Position.
    if (FUseClickImageToSelect && !taille.isEmpty()) {
        // For a single answer the id ends with rank 1, as in the ids listed by
        // GetHiddenNameForCaseUnicWithModel. The two must change together, or the click and the
        // hidden field would refer to different pictures.
        if (FileExists(ModeleCaseChecked()))
            balise =
                Format(QStringLiteral(
                           "<IMG SRC=\"%s\" %s style=\"cursor:pointer\" onclick=\"CallSelectQuali('%s')\">"),
                       {src, taille, GetIdImageReponse(NoVulQuestion(), k, PlusieursReponses() ? -1 : 1)});
        else if (PlusieursReponses())
            balise = Format(
                QStringLiteral("<IMG SRC=\"%s\" %s style=\"cursor:pointer\" "
                               "onclick=\"document.MRLFLD.%sR%d.checked=!document.MRLFLD.%sR%d.checked;\">"),
                {src, taille, nom, k, nom, k});
        else
            balise = Format(QStringLiteral("<IMG SRC=\"%s\" %s style=\"cursor:pointer\" "
                                           "onclick=\"document.MRLFLD.%sR1[%d].checked=true;\">"),
                            {src, taille, nom, Position});
    } else if (!taille.isEmpty()) {
        // The popup opens at the natural size plus 20 pixels each way, so a picture of 400 by 300
        // gets a window of 420 by 320.
        balise = Format(QStringLiteral("<IMG SRC=\"%s\" %s style=\"cursor:pointer\" "
                                       "onclick=\"FenetrePopup(this.src,'images','width=%d,height=%d');\">"),
                        {src, taille, largeur + 20, hauteur + 20});
    } else {
        balise = Format(QStringLiteral("<IMG SRC=\"%s\">"), {src});
    }
    return balise;
}

// ---- hidden fields --------------------------------------------------------------------------

QString TDVQuali::GetHiddenName() const
{
    // The value is how many answers may be given, NbReponsesQuali, not how many are offered,
    // NbReponsesReelles.
    return Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%s\" VALUE=\"%d\">"),
                  {NameHTML(), NbReponsesQuali()});
}

QString TDVQuali::GetHiddenNameHTML()
{
    return GetHiddenName();
}

QString TDVQuali::GetHiddenNameForCaseUnicWithModel()
{
    // When pictures replace the radio buttons, this one field holds the choice. It starts empty
    // and carries the ids of all the answers' pictures, separated by spaces.
    QStringList ids;
    for (int k = 1; k <= NbReponsesReelles(); ++k)
        ids.append(GetIdImageReponse(NoVulQuestion(), k, 1));
    return Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR1\" VALUE=\"\" dvsImg=\"%s\">"),
                  {NameHTML(), ids.join(u' ')});
}

// One field for one answer in the grid of ranks: its ids run over the ranks, 1 to NbReponsesQuali,
// where the single-answer field runs over the answers. NoReponse goes into the field name
// unchanged.
QString TDVQuali::GetHiddenNameForCaseOrdonneeWithModel(int NoReponse) const
{
    QStringList ids;
    for (int r = 1; r <= NbReponsesQuali(); ++r)
        ids.append(GetIdImageReponse(NoVulQuestion(), NoReponse, r));
    return Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR%d\" VALUE=\"\" dvsImg=\"%s\">"),
                  {NameHTML(), NoReponse, ids.join(u' ')});
}

// A question that is not shown still posts its fields, empty and under the names a visible one
// would use: one per answer when several are allowed, R1 alone otherwise.
void TDVQuali::EcritCachesSansVoir(TStringList& TSL)
{
    const QString nom = NameHTML();
    const int a = NbReponsesReelles();
    if (PlusieursReponses())
        for (int k = 1; k <= a; ++k)
            TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR%d\" value=\"\">"), {nom, k}));
    else
        TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR1\" value=\"\">"), {nom}));
    if (!FOrdonnee)
        return;
    // Ranks need a start-up call even when hidden, and a page that loads the script for it.
    // Without a current page only the fields are written.
    if (TDVPageHTML* page = PageEnCours()) {
        page->UseInit_MapValues = true;
        page->ListeInit_Init_OrdValues.Add(
            Format(QStringLiteral("init_valuesOrd('%s',%d, true );"), {nom, a}));
    }
}

// ---- lists and boxes --------------------------------------------------------------------------

void TDVQuali::EcritReponse(TStringList& TSL, int Index, TTypePresListe Code, bool Horizontal, bool Colonnes)
{
    const int k = Index + 1;
    // Also reached for presentations that are not boxes, for instance a drop-down list put on
    // paper; those are drawn as plain boxes without numbers.
    const TTypePresQuali kind = IsCaseACocher() ? Presentation() : TTypePresQuali::tqCocheNoPuceGauche;
    const int ecart = EcartReponses(!Horizontal);
    // Side by side, an answer gets neither list item nor table cell, whatever Code and Colonnes
    // say. The floating block makes the gap, and a span provides the id that rotation needs.
    if (Horizontal) {
        if (ecart >= 1)
            TSL.Add(Format(QStringLiteral("<div style=\"float:left;padding-right:%dpx\">"), {ecart}));
        const bool span = FRotation && DansRotation(Index, true);
        if (span) {
            const QString id = Format(QStringLiteral("rep_%d_%d"), {AbsoluteIndex(), k});
            TSL.Add(Format(QStringLiteral("<span id=\"%s\">"), {id}));
            AjouteRotation(id);
        }
        TSL.Add(Case(Index, true, kind));
        if (span)
            TSL.Add(QStringLiteral("</span>"));
        if (ecart >= 1)
            TSL.Add(QStringLiteral("</div>"));
        return;
    }
    // Only the presence of a picture matters here, so the position passed is of no consequence;
    // the caller has already written the picture itself.
    const bool image = !ImageReponse(Index, 0).isEmpty();
    if (Colonnes) {
        QStringList attributs;
        // With a picture the caller has already opened the row that holds it, and the label joins
        // that row. Without one the answer opens and closes its own row.
        if (image) {
            attributs.append(QStringLiteral("valign=\"middle\""));
        } else {
            TSL.Add(QStringLiteral("<TR>"));
            attributs.append(QStringLiteral("valign=\"top\""));
        }
        if (ecart >= 1)
            attributs.append(Format(QStringLiteral("style=\"padding-right:%dpx\""), {ecart}));
        if (FUseLargeurColonne && FLargeurColonne > 0)
            attributs.append(Format(QStringLiteral("width=\"%d\""), {FLargeurColonne}));
        TSL.Add(Format(QStringLiteral("<TD %s>"), {attributs.join(u' ')}));
        if (Code != TTypePresListe::tqNone)
            TSL.Add(QStringLiteral("<LI>"));
        TSL.Add(Case(Index, true, kind));
        TSL.Add(QStringLiteral("</TD>"));
        if (!image)
            TSL.Add(QStringLiteral("</TR>"));
        return;
    }
    // In numbered and bulleted lists the item carries the id for rotation and controls. With
    // tqNone nothing is registered here, because EcritListesCases registers the table row and a
    // second entry would repeat the answer.
    if (Code != TTypePresListe::tqNone) {
        // The id ends with the zero-based index, while the control entry registered with it
        // carries the one-based number k.
        const QString id = Format(QStringLiteral("rep_%d_%d"), {AbsoluteIndex(), Index});
        TSL.Add(Format(QStringLiteral("<LI id=\"%s\">"), {id}));
        if (DansRotation(Index, true))
            AjouteRotation(id);
        if (AvecControle(Index))
            AjouteControle(id, k);
    }
    TSL.Add(Case(Index, true, kind));
}

void TDVQuali::EcritListesCases(TStringList& TSL, TTypePresListe Code)
{
    const QString nom = NameHTML();
    const int a = NbReponsesReelles();
    const qint32 abs = AbsoluteIndex();
    // On paper, a question whose presentation is not boxes is always written one answer per line,
    // even if set to horizontal.
    const bool horizontal = FHorizontal && !(IsModImpressionPapier() && !IsCaseACocher());
    if (ScriptActif()) {
        TSL.Add(GetHiddenName());
        // When the radio buttons are drawn as pictures there is no native field to post, so a
        // hidden R1 takes the choice.
        if (!PlusieursReponses() && FileExists(ModeleCaseChecked()))
            TSL.Add(GetHiddenNameForCaseUnicWithModel());
    }
    FTmpList2IntIndex->Clear();
    // The control ids must start empty, since AjouteControle only appends. The rotation ids are
    // cleared earlier, in GetRepresentSaisieHTML.
    FStrFctOnlyOrExclude.clear();
    TDVPageHTML* page = PageEnCours();
    const QString idTable = Format(QStringLiteral("TB_%d"), {abs});
    // The colouring script finds its table by idTable, so both layouts below must give their table
    // that same id. Nothing is registered when there is no current page.
    const auto couleurLignes = [&](const QString& dernier) {
        if (!FUseCouleurLigneHTML)
            return;
        TLDVPageHTML* pages = nullptr;
        int idx = -1;
        getTLDVPageHTML(pages, idx);
        if (!page || !pages)
            return;
        pages->UseCouleurLigne = true;
        page->ListeTableCouleurLigne.Add(
            Format(QStringLiteral("TableLineColor('%s','%s','%s',%s,%s)"),
                   {idTable, CouleurVersHTML(FCouleurPaireHTML), CouleurVersHTML(FCouleurImpaireHTML),
                    QStringLiteral("false"), dernier}));
    };

    if (FRepEnPlusieursColonne && FNbrColonne > 1) {
        const int c = FNbrColonne;
        QList<int> hauteurs;
        int reste = a;
        for (int j = 0; j < c; ++j) {
            // Shares the answers out by rounding up over the columns still to fill. Seven answers
            // in three columns: (7+2)/3 = 3, then (4+1)/2 = 2, then 2/1 = 2, hence heights 3, 2,
            // 2.
            const int h = (reste + (c - j) - 1) / (c - j);
            hauteurs.append(h);
            reste -= h;
        }
        // Rounding up puts the tallest column first, so its height is the number of rows. The
        // others are at most one shorter, and only the last row can have gaps.
        const int lignes = hauteurs.isEmpty() ? 0 : hauteurs.first();
        TObjTableauHTML tableau;
        tableau.SetColCount(c);
        tableau.SetRowCount(lignes);
        tableau.Params.Add(Format(QStringLiteral("id=\"%s\""), {idTable}));
        tableau.CellPadding = 0;
        tableau.Cellspacing = 0;
        couleurLignes(QStringLiteral("true"));
        // Runs on across the columns, so answers read downwards. It moves on only for cells that
        // receive an answer, not for the fillers of short columns.
        int i = 0;
        for (int j = 0; j < c; ++j) {
            for (int l = 1; l <= lignes; ++l) {
                TCellule* cellule = tableau.GetCellule(j, l - 1);
                cellule->AlignVertical = TTypeVAlign::vTop;
                if (FRowHeight > 0) {
                    TLCellule* ligne = tableau.GetLigne(l - 1);
                    // The inner loop meets each row again for each column; the test keeps the
                    // height attribute from being added several times.
                    if (ligne && ligne->Params.IndexOfName(QStringLiteral("height")) < 0)
                        ligne->Params.Add(Format(QStringLiteral("height=\"%d\""), {FRowHeight}));
                }
                if (l > hauteurs[j]) {
                    cellule->Html = QStringLiteral("&nbsp;");
                    cellule->Params.Add(Format(QStringLiteral("id=\"line_%d_%d_%d\""), {abs, j, l}));
                    continue;
                }
                // Links the answer to its place in row order, the order in which the page is
                // written. With heights 3, 2, 2, the answer at index 4 is in column 1, row 2, so
                // its place is 3 * 1 + 1 = 4, while index 2 has place 6.
                FTmpList2IntIndex->Add(i, c * (l - 1) + j);
                const QString idCellule = Format(QStringLiteral("Tbcell_%d_%d_%d"), {abs, j, l});
                TStringList contenu;
                contenu.Add(Format(QStringLiteral("<TABLE ID=\"%s\" cellpadding=\"0\" cellspacing=\"0\">"),
                                   {idCellule}));
                // The same row-order place is passed on, because the browser numbers the R1
                // buttons as it meets them in the page, not in the order of the answers.
                const QString image = ImageReponse(i, c * (l - 1) + j);
                if (!image.isEmpty())
                    contenu.Add(
                        QStringLiteral("<TR><TD>") + QStringLiteral("<TABLE><TR>") +
                        (horizontal
                             ? Format(QStringLiteral("<TD align=\"center\">%s</TD><TR><TD align=\"center\">"),
                                      {image})
                             : Format(QStringLiteral("<TD>%s</TD><TD>"), {image})));
                EcritReponse(contenu, i, Code, horizontal, true);
                if (!image.isEmpty())
                    contenu.Add(QStringLiteral("</TD></TR>"));
                contenu.Add(QStringLiteral("</TABLE>"));
                cellule->Html = contenu.ToQStringList().join(QString());
                cellule->Params.Add(Format(QStringLiteral("id=\"cell_%d_%d_%d\""), {abs, j, l}));
                // The id registered is that of the inner table holding the answer, not that of the
                // surrounding cell, which has an id of its own.
                if (DansRotation(i, true))
                    AjouteRotation(idCellule);
                // Answers laid out side by side take part in no controls; the single-column layout
                // below keeps to the same rule.
                if (AvecControle(i) && !horizontal)
                    AjouteControle(idCellule, i + 1);
                ++i;
            }
        }
        // The cells are filled in column order but written in row order, so nothing reaches TSL
        // until the whole table is ready.
        tableau.GenereHTML(TSL);
        EcritRotationEtControles();
        return;
    }

    if (Code == TTypePresListe::tqNum) {
        TSL.Add(QStringLiteral("<OL>"));
    } else if (Code == TTypePresListe::tqPuce) {
        static const char* const kPuces[] = {"disc", "circle", "square"};
        // A bullet type outside 0 to 2 is brought back to the nearest end, disc or square, which
        // keeps the array access in range.
        TSL.Add(Format(QStringLiteral("<UL type=\"%s\">"),
                       {QString::fromLatin1(kPuces[qBound(0, static_cast<int>(FTypeDePuce), 2)])}));
    } else {
        QStringList attributs{QStringLiteral("width=\"100%\""),
                              UseCouleurEnteteHTML() ? QStringLiteral("cellspacing=\"1\"")
                                                     : QStringLiteral("cellspacing=\"0\""),
                              // Written this way since the first pages: browsers read no padding.
                              QStringLiteral("cellpadding=\"\"0"), QStringLiteral("border=\"0\""),
                              Format(QStringLiteral("ID=\"%s\""), {idTable})};
        if (UseCouleurEnteteHTML())
            attributs.append(
                Format(QStringLiteral("bgcolor=\"%s\""), {CouleurVersHTML(CouleurEnteteHTML())}));
        TSL.Add(QStringLiteral("<TABLE ") + attributs.join(u' ') + u'>');
        couleurLignes(QStringLiteral("true"));
    }
    for (int i = 0; i < a; ++i) {
        QString image;
        if (Code == TTypePresListe::tqNone) {
            // Vertically each answer has its own row. Horizontally a single row is opened at the
            // first answer and closed after the last, so this test and the one that closes the row
            // must stay matched.
            if (i == 0 || !horizontal) {
                const QString id = Format(QStringLiteral("line_%d_%d"), {abs, i + 1});
                TSL.Add(FRowHeight >= 1
                            ? Format(QStringLiteral("<TR id=\"%s\" height=\"%d\">"), {id, FRowHeight})
                            : Format(QStringLiteral("<TR id=\"%s\">"), {id}));
                // The row is the unit that rotates and is controlled when answers are stacked.
                // Side by side they share one row, so EcritReponse registers a span for each
                // instead.
                if (!horizontal) {
                    if (DansRotation(i, true))
                        AjouteRotation(id);
                    if (AvecControle(i))
                        AjouteControle(id, i + 1);
                }
            }
            TSL.Add(QStringLiteral("<TD>"));
            image = ImageReponse(i, i);
            // The picture and its box share a small table: the box comes in a new row under the
            // picture when horizontal, and in the next cell beside it when vertical.
            if (!image.isEmpty())
                TSL.Add(QStringLiteral("<TABLE><TR>") +
                        (horizontal
                             ? Format(QStringLiteral("<TD align=\"center\">%s</TD><TR><TD align=\"center\">"),
                                      {image})
                             : Format(QStringLiteral("<TD>%s</TD><TD>"), {image})));
        }
        EcritReponse(TSL, i, Code, horizontal, false);
        if (Code == TTypePresListe::tqNone) {
            if (!image.isEmpty())
                TSL.Add(QStringLiteral("</TD></TR></TABLE>"));
            TSL.Add(QStringLiteral("</TD>"));
            if (!horizontal || i == a - 1)
                TSL.Add(QStringLiteral("</TR>"));
        }
    }
    if (Code == TTypePresListe::tqNone)
        TSL.Add(QStringLiteral("</TABLE>"));
    EcritRotationEtControles();
    if (Code == TTypePresListe::tqNum)
        TSL.Add(QStringLiteral("</OL>"));
    else if (Code == TTypePresListe::tqPuce)
        TSL.Add(QStringLiteral("</UL>"));
}

// ---- drop-down lists ----------------------------------------------------------------------------

void TDVQuali::EcritListesDeroulantes(TStringList& TSL)
{
    FStrFctOnlyOrExclude.clear();
    const QString nom = NameHTML();
    const int a = NbReponsesReelles();
    const int source = SourceLiaison();
    // Stays empty when no link starts from this question; the format strings below then leave only
    // an extra space in the tag.
    const QString gestion = source >= 0 ? Format(QStringLiteral("onchange=\"verif_Q%d_%d(this.form,this)\""),
                                                 {source, AbsoluteIndex()})
                                        : QString();
    const QString classe = ClasseReponseQuestion(*this);
    TSL.Add(GetHiddenName());
    // The content of an option is plain text to a browser, so the label is asked for without its
    // span. The flag is put back afterwards because other output of the same answer relies on it.
    const auto libelleSansSpan = [this](int i) {
        TObjetDV* reponse = Fils(i);
        const bool avant = reponse->UseIdSpan;
        reponse->UseIdSpan = false;
        const QString texte = LibelleReponseHTML(i);
        reponse->UseIdSpan = avant;
        return texte;
    };
    // Without a limit there are as many lists as answers, all named R1, and their options have no
    // ids. Rotation and answer controls therefore apply only to the limited form below.
    if (FRepQuali == TTypeRepQuali::tqIllimite) {
        QString balise;
        if (StyleAppliquer)
            balise = Disabled() ? Format(QStringLiteral("<SELECT NAME=\"%sR1\" %s disabled class=\"%s\" "
                                                        "style=\"background-color:#CCCCCC\">"),
                                         {nom, gestion, classe})
                                : Format(QStringLiteral("<SELECT NAME=\"%sR1\" %s class=\"%s\">"),
                                         {nom, gestion, classe});
        else
            balise = Disabled() ? Format(QStringLiteral("<SELECT NAME=\"%sR1\" %s disabled "
                                                        "style=\"background-color:#CCCCCC\">"),
                                         {nom, gestion})
                                : Format(QStringLiteral("<SELECT NAME=\"%sR1\" %s>"), {nom, gestion});
        for (int liste = 0; liste < a; ++liste) {
            TSL.Add(balise);
            // The empty value stands for no answer and comes first, so a list the respondent has
            // not touched posts nothing for it.
            TSL.Add(QStringLiteral("<OPTION VALUE=\"\">  </OPTION>"));
            for (int i = 0; i < a; ++i)
                TSL.Add(Format(QStringLiteral("<OPTION VALUE=\"%d\" > %s </OPTION>"),
                               {i + 1, libelleSansSpan(i)}));
            TSL.Add(QStringLiteral("</SELECT>"));
        }
    } else {
        TDVPageHTML* page = PageEnCours();
        // One list for each answer allowed, named R1, R2 and so on. GenObligatoire builds its
        // check from these same names, so the two loops must keep the same bounds.
        for (int n = 1; n <= NbReponsesQuali(); ++n) {
            QStringList attributs;
            if (StyleAppliquer && Disabled())
                attributs << QStringLiteral("disabled") << Format(QStringLiteral("class=\"%s\""), {classe})
                          << QStringLiteral("style=\"background-color:#CCCCCC\"");
            else if (StyleAppliquer)
                attributs << Format(QStringLiteral("class=\"%s\""), {classe});
            else if (Disabled())
                attributs << QStringLiteral("disabled")
                          << QStringLiteral("style=\"background-color:#CCCCCC\"");
            if (IsModApercuEnLigneHTML())
                attributs << QStringLiteral("dvsLabR=\"1\"");
            TSL.Add(Format(QStringLiteral("<SELECT NAME=\"%sR%d\" %s %s>"),
                           {nom, n, gestion, attributs.join(u' ')}));
            TSL.Add(QStringLiteral("<OPTION VALUE=\"\">  </OPTION>"));
            for (int i = 0; i < a; ++i) {
                QString id =
                    Format(QStringLiteral("opt_%d_%d_%d"), {AbsoluteIndex(), NoVulQuestion(), i + 1});
                // Each list repeats the same answers, so the id built above comes back for each
                // value of n: answer 2 has the same one in the first and second list. The page is
                // asked for a distinct one, and that one is registered.
                if (page)
                    id = page->GetIdHTMLUnique(id);
                TSL.Add(Format(QStringLiteral("<OPTION ID=\"%s\" VALUE=\"%d\"> %s </OPTION>"),
                               {id, i + 1, libelleSansSpan(i)}));
                // Unlike the boxes, the lists pass false, so the inclusion and exclusion answers
                // stay where they are while the other options rotate.
                if (DansRotation(i, false))
                    AjouteRotation(id);
                if (AvecControle(i))
                    AjouteControle(id, i + 1);
            }
            TSL.Add(QStringLiteral("</SELECT>"));
        }
    }
    EcritRotationEtControles();
}

void TDVQuali::EcritListeFichierTexte(TStringList& TSL)
{
    const QString nom = NameHTML();
    QStringList parametres{Format(QStringLiteral("NAME=\"%sR1\""), {nom})};
    if (const int source = SourceLiaison(); source >= 0)
        parametres.append(
            Format(QStringLiteral("onclick=\"verif_Q%d_%d(this.form,this)\""), {source, AbsoluteIndex()}));
    if (StyleAppliquer)
        parametres.append(Format(QStringLiteral("class=\"%s\""), {ClasseReponseQuestion(*this)}));
    if (Disabled())
        parametres.append(QStringLiteral("style=\"background-color:#CCCCCC\""));
    // Several answers share a single list under the one name R1, which is why GenObligatoire tests
    // only that field when a text file is used.
    if (PlusieursReponses())
        parametres << QStringLiteral("SIZE=\"7\"") << QStringLiteral("multiple");
    TSL.Add(QStringLiteral("<SELECT ") + parametres.join(u' ') + u'>');
    // A list that takes several answers can be left with nothing selected, so only the
    // single-choice list needs an empty entry.
    if (!PlusieursReponses())
        TSL.Add(QStringLiteral("<OPTION VALUE=\"\">  </OPTION>"));
    const QString fichier = FichierTexte();
    if (TStringList lignes; LitLignesFacultatives(fichier, lignes)) {
        // The value posted is the line's place in the file, from 1. Inserting a line in the middle
        // shifts the values of all the lines after it. The text is escaped because, unlike answer
        // labels, it is not already HTML.
        for (int i = 0; i < lignes.Count(); ++i)
            TSL.Add(Format(QStringLiteral("<OPTION VALUE=\"%d\"> %s </OPTION>"),
                           {i + 1, lignes[i].toHtmlEscaped()}));
    }
    TSL.Add(QStringLiteral("</SELECT>"));
}

// ---- output -----------------------------------------------------------------------------------

void TDVQuali::GetRepresentSaisieHTML(TObject* Sender, TStringList& TSL)
{
    TObjetDVBase::GetRepresentSaisieHTML(Sender, TSL);
    // The writers below only append to this string, so without the reset a second output of the
    // question would repeat the ids of the first.
    FStrRotation.clear();
    // Order matters: a hidden question writes only its fields, and a text file replaces the
    // answers whatever the presentation, so the rendering code is worked out only after both
    // tests.
    if (!FVoirHTML) {
        EcritCachesSansVoir(TSL);
        return;
    }
    if (FUseFichierTexte) {
        EcritListeFichierTexte(TSL);
        return;
    }
    const TTypePresListe code = GetTypePresent();
    switch (code) {
    case TTypePresListe::tqListeOption:
        EcritListesDeroulantes(TSL);
        return;
    case TTypePresListe::tqPresCurseur:
        EcritCurseur(TSL);
        return;
    case TTypePresListe::tqPresImageMAP:
        EcritImageMap(TSL);
        return;
    case TTypePresListe::tqPresFlash:
        EcritFlash(TSL, false);
        return;
    case TTypePresListe::tqPresOrdonneeFlash:
        EcritFlash(TSL, true);
        return;
    case TTypePresListe::tqPresOrdonneeHTML:
        EcritOrdonneeHTML(TSL);
        return;
    case TTypePresListe::tqPresSelectHTML:
        EcritSelectionHTML(TSL);
        return;
    case TTypePresListe::tqPresCAMI:
        EcritCartesMobiles(TSL);
        return;
    default:
        break;
    }
    // Only tqNum, tqPuce and tqNone come this far. GenObligatoire repeats this set of conditions
    // to recognise the grid of ranks, so a change here has to be carried over there.
    if (FOrdonnee)
        EcritGrilleOrdonnee(TSL);
    else
        EcritListesCases(TSL, code);
}

void TDVQuali::GetHTML(TObject* Sender, TStringList& TSL, bool Tableau)
{
    if (Tableau)
        GenTableau(Sender, TSL, true, true);
    else if (FVoirHTML)
        GetHTMLLibelle(Sender, TSL);
    else
        GetRepresentSaisieHTML(Sender, TSL);
}

int TDVQuali::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                       bool InTableau, int& Index)
{
    // Set up before any state is touched, so that the early return for an invalid page also
    // unbinds the page and empties the lists.
    FinSortie fin{[this] {
        SetTLDVPageHTML(nullptr, -1);
        FInTableau = false;
        FStrRotation.clear();
        FStrFctOnlyOrExclude.clear();
        FTmpList2IntIndex->Clear();
    }};
    FInTableau = InTableau;
    FStrRotation.clear();
    // Has to come before any drawing, because the writers look up the bound page to record their
    // rotations, controls and colours.
    SetTLDVPageHTML(PHtm, IdxPHtm);
    if (!PHtm || IdxPHtm < 0 || IdxPHtm >= PHtm->Count())
        return Index;
    TDVPageHTML& page = *PHtm->GetItem(IdxPHtm);
    TStringList& corps = page.CorpsHTML;
    // A choice has no blur of its own: its formula controls run before the
    // page is posted.
    if (auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
        document ? document->JavaScript() : FJavaScript)
        GetJvsCtrlRepFormule();
    QString div;
    // Supplies the opening of the block whose closing tag ends this method; no return may be added
    // between the two.
    GetStyleAffichageInitial(div);
    corps.Add(div);
    // A hidden question gets no mandatory check and no minimum check: its fields are written
    // empty, and the respondent could not fill them.
    if (!FVoirHTML) {
        GetHTML(Sender, corps, InTableau);
    } else {
        // A template file replaces the drawing of the question, but the checks further down still
        // apply to it.
        if (FUseFichierModele && FileExists(FichierModele())) {
            EcritModele(corps);
        } else {
            // The page is shared by several questions, so these flags are only ever raised; a
            // plain assignment would cancel what an earlier question had asked for.
            page.UseCurseurs = page.UseCurseurs || IsCurseur();
            if (!page.UseImageMAP || FIsMapping)
                AjouteStyleImageMap(page);
            page.UseFlash = page.UseFlash || IsQualiFlash();
            page.UseSelectByHTML = page.UseSelectByHTML || IsSelectByHTML();
            if (FPropFlash->UseDetails)
                page.UseEyeTracker = true;
            if (FOrdonnee)
                PHtm->Ordonnees = true;
            GetHTML(Sender, corps, InTableau);
        }
        // Inside a table, or when the display is conditional, no spacing is added after the
        // question. A cursor gets the line breaks twice.
        if (!InTableau && !AffichageConditionnel()) {
            AjouteSautsDeLigne(corps);
            if (IsCurseur())
                AjouteSautsDeLigne(corps);
        }
        GenObligatoire(PHtm, IdxPHtm);
    }
    corps.Add(QStringLiteral("</DIV>"));
    return Index;
}

// ---- checks -------------------------------------------------------------------------------------

void TDVQuali::EcritScriptCases(TDVPageHTML& Page)
{
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    // Whenever the boxes are drawn as pictures, the question's own or the
    // document's: the answers their hidden fields hold when the page starts
    // (a page given back to the respondent) are shown, ranks put in order.
    if (!FVoirHTML || !document || !IsCaseACocher() || ModeleCaseUnchecked().isEmpty() ||
        !FileExists(document->GetCheminFichierDocument(ModeleCaseUnchecked())))
        return;
    Page.UseListeInit_Perso = true;
    // The start-up list belongs to the whole page, so a line already present is not added again.
    const auto ajoute = [&Page](const QString& ligne) {
        if (Page.ListeInit_Perso.IndexOf(ligne) < 0)
            Page.ListeInit_Perso.Add(ligne);
    };
    const QString nom = NameHTML();
    const int a = NbReponsesReelles();
    const qint32 n = NoVulQuestion();
    const QString coche = ExtractFileName(ModeleCaseChecked());
    const QString grisee = ExtractFileName(ModeleCaseDisabled());
    // The first argument has no quotes in the format because it may be a whole array expression;
    // the branches that pass a single field name add the quotes themselves.
    const QString format = QStringLiteral("init_Quali(%s,\"Q%d\",%s,\"%s\",\"%s\");");
    if (PlusieursReponses() && !FOrdonnee) {
        // One call covers all the checkboxes, as their fields go together in an array with the
        // flag set to true. The other two branches pass one field name at a time and false.
        ajoute(Format(format, {GenJvsTableauReponses(nom, a, false, false, true), n, QStringLiteral("true"),
                               coche, grisee}));
    } else if (PlusieursReponses()) {
        // The ranks are put in order first, then each answer's pictures are set from them. For
        // three answers that makes four lines, in this order.
        ajoute(Format(QStringLiteral("init_valuesOrd(\"%s\",%d, true );"), {nom, a}));
        for (int k = 1; k <= a; ++k)
            ajoute(Format(format, {Format(QStringLiteral("\"%sR%d\""), {nom, k}), n, QStringLiteral("false"),
                                   coche, grisee}));
    } else {
        ajoute(Format(
            format, {Format(QStringLiteral("\"%sR1\""), {nom}), n, QStringLiteral("false"), coche, grisee}));
    }
}

void TDVQuali::GenObligatoire(TLDVPageHTML* PHtm, int IdxPHtm)
{
    TObjetDVBase::GenObligatoire(PHtm, IdxPHtm);
    if (!PHtm || IdxPHtm < 0 || IdxPHtm >= PHtm->Count())
        return;
    TDVPageHTML& page = *PHtm->GetItem(IdxPHtm);
    // Comes before the test for mandatory questions, since an optional question also has to show
    // the answers it already holds.
    EcritScriptCases(page);
    const QString nom = NameHTML();
    const int a = NbReponsesReelles();
    const QString minimum = GetJvsMinReponse(this);
    const QString zoneOblig = GetNomZoneObligatoire();
    const QString cadre = GetJvsIsCadreObligatoire(this);
    // Applies to optional questions too, as the return for them comes later; whether an answer is
    // required is passed to the script as an argument. A minimum of 0 or 1 adds no line.
    if (PlusieursReponses() && FMinReponse > 1) {
        QStringList champs;
        for (int k = 1; k <= a; ++k)
            champs.append(Format(QStringLiteral("LaForm.%sR%d"), {nom, k}));
        page.JvsVerifBornes.AddObject(
            Format(QStringLiteral("CheckMinRep(%s,%s,%s,%s,\"%s\",%s,%d)"),
                   {QString(QStringLiteral("new Array(") + champs.join(u',') + u')'), minimum,
                    JvsBooleen(FOrdonnee), JvsBooleen(IsObligatoire()), zoneOblig, cadre, NbReponsesQuali()}),
            this);
    }
    if (!IsObligatoire())
        return;
    PHtm->IsQuestObligatoire = true;
    const QString zone = NomZoneJvsQuestion(*this);
    // Ordering widgets and the grid of ranks keep a field per answer even
    // for one answer: the answer given may stand in any of them.
    const TTypePresListe code = GetTypePresent();
    // Repeats the path that leads to EcritGrilleOrdonnee: visible, ordered, neither text file nor
    // template, and a code that no other writer takes.
    const bool grille =
        FOrdonnee && FVoirHTML && !FUseFichierTexte && !(FUseFichierModele && FileExists(FichierModele())) &&
        (code == TTypePresListe::tqNum || code == TTypePresListe::tqPuce || code == TTypePresListe::tqNone);
    const bool champsParReponse =
        grille || code == TTypePresListe::tqPresOrdonneeHTML || code == TTypePresListe::tqPresOrdonneeFlash;
    QString ligne;
    if (FOrdonnee && PlusieursReponses() && code != TTypePresListe::tqPresCurseur) {
        // Every ranked presentation is asked what the grid of ranks asks:
        // ranks in an unbroken run from the first. Image maps and blocks
        // dragged into ranks post ranks as the grid does; a cursor holds one
        // answer and no rank, and one answer needs no rank: both are asked
        // for an answer.
        ligne = Format(QStringLiteral("result = verifQuestions([Fo.%sR%d"), {nom, 1});
        for (int k = 2; k <= a; ++k)
            ligne += Format(QStringLiteral(",Fo.%sR%d"), {nom, k});
        // The text built so far goes in as the first argument, and the call stands before the &&
        // result: each question is then checked even if an earlier one failed, while one failure
        // keeps the result false.
        ligne = Format(QStringLiteral("%s],'%s',true,%d,%s,%s,%s) && result;"),
                       {ligne, zoneOblig, NbReponsesQuali(), zone, cadre, minimum});
    } else if ((PlusieursReponses() && Presentation() != TTypePresQuali::tqListe) || champsParReponse) {
        // One field per answer, of which any may hold the reply: false and null take the place of
        // the rank flag and the count. With three answers the array names R1, R2 and R3.
        ligne = Format(QStringLiteral("result = verifQuestions ([Fo.%SR%d"), {nom, 1});
        for (int k = 2; k <= a; ++k)
            ligne += Format(QStringLiteral(",Fo.%sR%d"), {nom, k});
        ligne = Format(QStringLiteral("%s],'%s',false,null,%s,%s,%s) && result;"),
                       {ligne, zoneOblig, zone, cadre, minimum});
    } else if (PlusieursReponses() && FRepQuali == TTypeRepQuali::tqlimite && !FUseFichierTexte) {
        // One list per answer allowed, each named after its place: an
        // answer in any of them answers the question, not only in the first.
        ligne = Format(QStringLiteral("result = verifQuestions ([Fo.%sR%d"), {nom, 1});
        for (int n = 2; n <= NbReponsesQuali(); ++n)
            ligne += Format(QStringLiteral(",Fo.%sR%d"), {nom, n});
        ligne = Format(QStringLiteral("%s],'%s',false,null,%s,%s,%s) && result;"),
                       {ligne, zoneOblig, zone, cadre, minimum});
    } else if (PlusieursReponses()) {
        // Left for lists that post everything under R1: the unlimited drop-down lists and the
        // multiple list read from a text file.
        ligne =
            Format(QStringLiteral("result = verifQuestions (Fo.%SR1,'%s',false,null,%s,%s,%s) && result;"),
                   {nom, zoneOblig, zone, cadre, minimum});
    } else {
        ligne =
            Format(QStringLiteral("result = verifQuestions (Fo.%sR1,'%s',false,null,%s,%s,%s) && result;"),
                   {nom, zoneOblig, zone, cadre, minimum});
    }
    page.TSLOblig.AddObject(ligne, this);
}

// ---- one box ----------------------------------------------------------------------------------

void TDVQuali::GetReponseHtml(TObject*, TStringList& TSL, bool WithLabel, int Index)
{
    // Adds nothing for a presentation that is not boxes or an index out of range, so a caller
    // cannot count on one line per call.
    if (!IsCaseACocher() || Index < 0 || Index >= NbReponsesReelles())
        return;
    TSL.Add(Case(Index, WithLabel, Presentation()));
}

QString TDVQuali::GetReponseHtmlUne(int Index)
{
    if (Index < 0 || Index >= NbReponsesReelles())
        return {};
    // Always a bare box, without label or number, whatever the presentation; GetReponseHtml, by
    // contrast, answers only for questions shown as boxes.
    return Case(Index, false, TTypePresQuali::tqCocheNoPuceGauche, false);
}

// ---- theme variant --------------------------------------------------------------------------------

int TDVQualiTheme::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                            QList<TObject*>* LNS, bool InTableau, int& Index)
{
    const int resultat = TDVQuali::GetHTML2(Sender, PHtm, IdxPHtm, TLQParTheme, LNS, InTableau, Index);
    // The base method returns Index in both cases, so its result does not tell whether the page
    // was valid and the test is made again here.
    if (!PHtm || IdxPHtm < 0 || IdxPHtm >= PHtm->Count())
        return resultat;
    TStringList& jvs = PHtm->GetItem(IdxPHtm)->Jvs;
    const QString nom = NameHTML();
    jvs.AddStrings(QStringList{QStringLiteral(" function GenCookie()"), QStringLiteral("{"),
                               QStringLiteral("var s"), QStringLiteral("var i=0"), QStringLiteral("var s2"),
                               QStringLiteral("var j=0"), QStringLiteral("var Part=\"\"")});
    // Part starts as an empty string, so adding 1 or 0 appends a character instead of summing.
    // With answers 1 and 3 checked out of three, it becomes 101.
    for (int k = 1; k <= NbReponsesReelles(); ++k) {
        jvs.Add(Format(QStringLiteral("if (document.MRLFLD.%sR%d.checked)"), {nom, k}));
        jvs.Add(QStringLiteral("   Part = Part + 1"));
        jvs.Add(QStringLiteral("else Part = Part + 0"));
    }
    // The generated loop stores each text field twice, under its name and under a running number
    // from 0, then stores the count. Two text fields give cookies 0 and 1, and Tk holds 2.
    jvs.AddStrings(QStringList{
        QStringLiteral("makeCookie(\"Pt\",Part)"), QStringLiteral("while (i<document.MRLFLD.length)"),
        QStringLiteral("   {"), QStringLiteral("    s=document.MRLFLD.elements[i]"),
        QStringLiteral("    if (s.type == \"text\")"), QStringLiteral("     {"),
        QStringLiteral("      s2=s.name"), QStringLiteral("      s3=s.value"),
        QStringLiteral("      s3 = ' ' + s3"), QStringLiteral("      makeCookie(s2,s3)"),
        QStringLiteral("      makeCookie(j,s3)"), QStringLiteral("      j++"), QStringLiteral("     }"),
        QStringLiteral("    i++"), QStringLiteral("   }"), QStringLiteral("makeCookie(\"Tk\",j)"),
        QStringLiteral("}")});
    return resultat;
}
