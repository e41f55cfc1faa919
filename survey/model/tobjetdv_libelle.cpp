// The label block of a question in a generated page: a layout table with
// the label, its bullet, pictogram, compulsory picture and audio link, and
// the answers beside or below it.
#include "base/format.h"
#include "base/tcellule.h"
#include "base/tobjtableauhtml.h"
#include "platform/tfont.h"
#include "platform/winpath.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/popuphint.h"
#include "survey/model/puceslibelle.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/model/tpropinformationquestion.h"
#include "survey/model/tvultarmultimedia.h"

namespace {

// Turns a question into the table that shows its label, its pictures and its answers. Gaps are
// settled first, then the hidden field for conditional display is written, and only then is the
// table sized and filled. The finished table becomes a list of lines, which may be wrapped in a
// second table for a picture and in a third for an indent before being added to the caller's list.
// The column count is worked out ahead of the cells, so the two must follow the same conditions.
QString ImageLibelle(const QString& fichier, bool avecAlt)
{
    // The picture is named without its folder, so the browser looks for it relative to the page.
    // The alternative text is written but left empty.
    return avecAlt
               ? Format(QStringLiteral("<IMG SRC=\"%s\" ALT=\"%s\">"), {ExtractFileName(fichier), QString()})
               : Format(QStringLiteral("<IMG SRC=\"%s\">"), {ExtractFileName(fichier)});
}

TTypeVAlign AlignementPuceLibelle(TPlaceImageVerti a)
{
    switch (a) {
    case TPlaceImageVerti::tvTop:
        return TTypeVAlign::vTop;
    case TPlaceImageVerti::tvBottom:
        return TTypeVAlign::vBottom;
    // The centre case shares the final return with values outside the enumeration, which can occur
    // because LoadStream casts a stored byte to this type.
    case TPlaceImageVerti::tvCenter:
        break;
    }
    return TTypeVAlign::vMiddle;
}

// The lines of a table generated from `tableau`.
QStringList LignesTableauLibelle(TObjTableauHTML& tableau)
{
    TStringList lignes;
    tableau.GenereHTML(lignes);
    return lignes.ToQStringList();
}

} // namespace

// Appends the block to TS and keeps what is already there. Sender is only handed on to the method
// that draws the answers. Without a document the method still works, but it has no default gaps,
// conditional display or information bubble.
void TObjetDV::GetHTMLLibelle(TObject* Sender, TStringList& TS)
{
    IDocumentDV* document = DocumentDV();
    auto* base = dynamic_cast<TObjetDVBase*>(this);

    // 1. Gaps: pixels across, lines or pixels down.
    qint32 x = EcartXLibelleReponse();
    // Only -1 asks for the document's default; a gap of 0 is kept as it is.
    if (x == -1)
        x = document ? document->EcartXLibelleReponseDefaut() : 0;
    qint32 y = EcartYApresLibelle();
    TTypeUniteEcartY unite = UniteEcartYApresLibelle();
    // Any value below 1, 0 included, takes the document's default. Number and unit are replaced
    // together, so a default in lines is never read as pixels.
    if (document && y < 1) {
        y = document->EcartYApresLibelleDefaut();
        unite = document->UniteEcartYApresLibelleDefaut();
    }

    // 2. Conditional display: the page hides the zone until its condition
    // holds.
    const bool conditionnel = GetAffichageConditionnel() && document;
    if (conditionnel) {
        const qint32 q = NoVulQuestion();
        // The preview writes a constant 1 in place of the condition.
        if (IsModApercuHTML())
            TS.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ%d\" VALUE=\"1\">"), {q}));
        else {
            // The condition is looked up by absolute index or by question number, as the document
            // wants. The field's name uses the question number in both cases, because the start-up
            // call below refers to it.
            const QString condition =
                document->ConditionAffichage(document->AffCondIndexAbsolu() ? AbsoluteIndex() : q);
            // The condition is script text with its own quotes: made safe for
            // the attribute that carries it.
            TS.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ%d\" VALUE=\"%s\">"),
                          {q, EchappeAttributPopupHint(condition)}));
        }
        // Both values start out invalid, so the check below rejects a page that was not found.
        TLDVPageHTML* pages = nullptr;
        int idx = -1;
        getTLDVPageHTML(pages, idx);
        if (pages && idx >= 0 && idx < pages->Count()) {
            TDVPageHTML* page = pages->GetItem(idx);
            // For question 3 the page gets a call to Init_MasquageZone with TESTQ3 and the
            // identifier of this zone.
            page->UseListeInit_Perso = true;
            page->ListeInit_Perso.Add(Format(QStringLiteral("Init_MasquageZone(\"%s\",\"%s\")"),
                                             {Format(QStringLiteral("TESTQ%d"), {q}), GetZoneIdx()}));
        }
    }

    // 3. The layout table.
    const bool puce = IsPuceQuestionValide(*this);
    const QString pictogramme = GetCheminFichierDocument(document, GetPictogramme());
    // The file is checked before the columns are counted, so a missing pictogram leaves no empty
    // cell.
    const bool avecPictogramme = !pictogramme.isEmpty() && FileExists(pictogramme);
    const bool aCote = Position();
    const QString imageObligatoire =
        base && document && base->IsObligatoire() ? document->ImageSymboleObligatoire() : QString();
    const QString puceAudio = base ? PuceAudio() : QString();
    // Each condition adds 0 or 1 to the label's own column. A bullet with the answers beside the
    // label gives 3 columns: bullet in 0, label in 1, answers in 2. A new optional cell needs a
    // term here and a matching block below.
    const int colonnes =
        1 + puce + avecPictogramme + aCote + !imageObligatoire.isEmpty() + !puceAudio.isEmpty();
    TObjTableauHTML tableau;
    tableau.SetColCount(colonnes);
    // Answers beside the label need one row; otherwise they go into a second row.
    tableau.SetRowCount(aCote ? 1 : 2);
    tableau.Params.Add(QStringLiteral("border=\"0\""));
    tableau.Params.Add(Format(QStringLiteral("id=\"%s\""), {GetZoneTableIdx()}));
    tableau.Params.Add(QStringLiteral("cellspacing=\"0\""));
    tableau.Params.Add(QStringLiteral("cellpadding=\"0\""));
    const QString information = InformationQuestion();
    // The bubble needs a non-blank text and a document that allows bubbles. It closes when the
    // mouse leaves, unless the document keeps it open.
    if (!information.trimmed().isEmpty() && document && document->UseBulleAideInformation()) {
        const TPropInformationQuestion& bulle = PropInformationQuestion();
        tableau.Params.Add(QStringLiteral("onMouseOver=") +
                           AttributPopupHint(information, GetZoneIdx(), bulle.getJvsStr(), bulle.Separateur));
        if (!document->GarderOuvertBulleAideInformation())
            tableau.Params.Add(QStringLiteral("onMouseOut=\"ClosePopupHint()\""));
    }

    // 4. Cells, left to right on the first row.
    int col = 0;
    // col advances only for cells that exist, so after these blocks it is the label's column.
    if (puce) {
        TCellule* c = tableau.GetCellule(col++, 0);
        c->AlignVertical = AlignementPuceLibelle(AlignPuceQuest());
        c->Html = ImageLibelle(PuceQuestion(), false);
        c->Params.Add(QStringLiteral("style=\"padding-left:4px;padding-right:4px\""));
    }
    if (avecPictogramme) {
        TCellule* c = tableau.GetCellule(col++, 0);
        c->AlignHorizontal = TTypeHAlign::hLeft;
        c->Html = ImageLibelle(pictogramme, true);
    }
    if (!imageObligatoire.isEmpty()) {
        TCellule* c = tableau.GetCellule(col++, 0);
        c->AlignHorizontal = TTypeHAlign::hLeft;
        c->Html = ImageLibelle(imageObligatoire, true);
    }
    if (!puceAudio.isEmpty()) {
        TCellule* c = tableau.GetCellule(col++, 0);
        c->AlignHorizontal = TTypeHAlign::hLeft;
        // base cannot be null here, since puceAudio stays empty without it.
        c->Html = GenLienImage(puceAudio, base->VultarMultimedia().CheminSon);
    }
    TCellule* libelle = tableau.GetCellule(col, 0);
    if (UseCouleurEnteteHTML()) {
        libelle->UseColor = true;
        libelle->Color = CouleurEnteteHTML();
    }
    libelle->AlignVertical = VAlignLibelle() == TPlaceTxt::ttCenter   ? TTypeVAlign::vMiddle
                             : VAlignLibelle() == TPlaceTxt::ttBottom ? TTypeVAlign::vBottom
                                                                      : TTypeVAlign::vTop;
    libelle->AlignHorizontal = TTypeHAlign::hLeft;
    libelle->Width = TailleCase();
    libelle->IsWidthPercent = IsPcentCase();
    if (Font)
        libelle->SetFont(*Font);
    QString texte = GetTextHTML();
    QString styleBas;
    // The vertical gap matters only when the answers are below. In pixels it becomes bottom
    // padding; in lines it adds one break more than the number, so 2 gives three breaks.
    if (y > 0 && !aCote) {
        if (unite == TTypeUniteEcartY::tuePixel)
            styleBas = Format(QStringLiteral("padding-bottom:%dpx"), {y});
        else
            for (int i = 0; i < y + 1; ++i)
                texte += QStringLiteral("<br>");
    }
    libelle->Html = texte;
    // The gap across is added to the basic 4 pixels: with answers beside the label and x at 10,
    // the right padding is 14.
    libelle->Params.Add(Format(QStringLiteral("style=\"padding-left:4px;padding-right:%dpx;%s\""),
                               {aCote && x > 0 ? x + 4 : 4, styleBas}));
    TStringList saisie;
    GetRepresentSaisieHTML(Sender, saisie);
    QString reponses;
    GetHTMLZoneReponse(saisie.Text().trimmed(), reponses);
    // Below the label the answers keep its column, so the cells under a bullet or pictogram stay
    // empty.
    TCellule* zone = aCote ? tableau.GetCellule(col + 1, 0) : tableau.GetCellule(col, 1);
    zone->Html = reponses;

    // 5. The lines; 6. a picture placed with the label wraps them.
    QStringList lignes = LignesTableauLibelle(tableau);
    if (base) {
        const TVultarMultimedia& media = base->VultarMultimedia();
        const qint32 code = media.AffichageImage;
        const QString image = media.CheminImage();
        // Only these placement codes wrap the table, and only if the picture exists on disk; with
        // other codes the lines stay as they are.
        if ((code == 7 || (code >= 18 && code <= 21)) && !image.isEmpty() && FileExists(image)) {
            const QString img = ImageLibelle(image, false);
            // The separator exists only with a header colour and for codes 18 to 20. A size of 10
            // gives a cell 10 wide for 18 and 20, and a row 10 high for 19.
            const bool separe = UseCouleurEnteteHTML() && code != 7 && code != 21;
            const QString sep = Format(QStringLiteral("%d"), {TailleSepImgLib()});
            QStringList cadre{QStringLiteral("<TABLE border=\"0\" cellspacing=\"0\" cellpadding=\"0\">")};
            const QString contenu = lignes.join(QStringLiteral("\r\n"));
            // Code 18 puts the picture to the left of the block, 19 below it and 20 to its right.
            // The default case serves 7 and 21, with the picture above.
            switch (code) {
            case 18:
                cadre << QStringLiteral("<TR><TD valign=\"top\">") + img + QStringLiteral("</TD>");
                if (separe)
                    cadre << QStringLiteral("<TD width=\"") + sep + QStringLiteral("\">&nbsp;</TD>");
                cadre << QStringLiteral("<TD valign=\"top\">") + contenu + QStringLiteral("</TD></TR>");
                break;
            case 19:
                cadre << QStringLiteral("<TR><TD>") + contenu + QStringLiteral("</TD></TR>");
                if (separe)
                    cadre << QStringLiteral("<TR><TD height=\"") + sep +
                                 QStringLiteral("\">&nbsp;</TD></TR>");
                cadre << QStringLiteral("<TR><TD>") + img + QStringLiteral("</TD></TR>");
                break;
            case 20:
                cadre << QStringLiteral("<TR><TD valign=\"top\">") + contenu + QStringLiteral("</TD>");
                if (separe)
                    cadre << QStringLiteral("<TD width=\"") + sep + QStringLiteral("\">&nbsp;</TD>");
                cadre << QStringLiteral("<TD>") + img + QStringLiteral("</TD></TR>");
                break;
            default:
                cadre << QStringLiteral("<TR><TD>") + img + QStringLiteral("</TD></TR>");
                cadre << QStringLiteral("<TR><TD>") + contenu + QStringLiteral("</TD></TR>");
                break;
            }
            cadre << QStringLiteral("</TABLE>");
            lignes = cadre;
        }
    }

    // 7. An indented question.
    if (DecalageQuestion() > 0) {
        // The indent is an empty cell as wide as the offset. It is applied after the picture, so
        // label, answers and picture all shift together.
        QStringList decale{QStringLiteral("<TABLE border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><TR>"),
                           Format(QStringLiteral("<TD width=\"%d\">&nbsp;</TD>"), {DecalageQuestion()}),
                           QStringLiteral("<TD>")};
        decale << lignes << QStringLiteral("</TD></TR></TABLE>");
        lignes = decale;
    }

    // 8.
    TS.AddStrings(lignes);
    // This works on the whole of TS, including lines that were there before the call.
    if (conditionnel)
        AjouteSautsDeLigne(TS);
}
