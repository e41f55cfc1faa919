// The text on the page, as a row or a cell of a table of questions, and laid
// into the author's HTML model.
#include "base/format.h"
#include "base/t_tagparser.h"
#include "base/tobjtableauhtml.h"
#include "base/ttag.h"
#include "base/ttagparserhtml.h"
#include "base/webtext.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/routinesbalisespage.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvinserttexte.h"
#include "survey/model/dvstextes.h"
#include "survey/model/itableaucellules.h"
#include "survey/model/puceslibelle.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/scripts/balisestexte.h"
#include "survey/scripts/stylespage.h"

namespace {

// Indexed by the value of TPosTxt, so the order must stay left, centre, right like the
// enumeration's 0, 1, 2.
const QString AlignementsTexte[] = {QStringLiteral("LEFT"), QStringLiteral("CENTER"),
                                    QStringLiteral("RIGHT")};

// The breaks stand between the lines only; nothing follows the last one.
QString LignesTexte(const TStringList& Lignes)
{
    return Lignes.ToQStringList().join(QLatin1String("\r\n"));
}

} // namespace

// The markup is first built in a separate list, because its destination is known only afterwards:
// either it replaces the marker inside the HTML model, or it goes to TSL as it is. In preview both
// forms are enclosed in a clickable span.
void TDVInsertTexte::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    const bool apercu = IsModApercuHTML();
    // A click navigates to a pseudo address naming the element: for index 7, Click(7). The span
    // opened here is closed at the very end under the same flag.
    if (apercu)
        TSL.Add(Format(
            QStringLiteral("<span style=\"cursor:pointer\" onclick=\"document.location='Click(%d)'\">"),
            {AbsoluteIndex()}));
    auto* document = dynamic_cast<TLDVNode*>(DocumentDV());
    // Tags in the text are replaced before the conversion to HTML below, which therefore works on
    // the final text.
    const QString texte = RemplaceBalisesTexte(Texte(), document);
    TStringList travail;
    if (IsPlainText)
        travail.Add(texte);
    else {
        // PosTxt can come from a stream, and the bound keeps the lookup within the three names
        // whatever its value.
        const QString alignement = AlignementsTexte[qBound(0, static_cast<int>(PosTxt), 2)];
        // Two nested tables: the outer one takes the full width and places the inner one, which is
        // only as wide as the text. The background colour is set on the inner cell, so it stays
        // behind the text instead of filling the line.
        travail.Add(
            QStringLiteral("<TABLE WIDTH=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"));
        travail.Add(QStringLiteral("<TR>"));
        travail.Add(Format(QStringLiteral("<TD AlIGN=\"%s\">"), {alignement}));
        travail.Add(QStringLiteral("<TABLE border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"));
        travail.Add(QStringLiteral("<TR>"));
        QString td = QStringLiteral("<TD");
        if (UseCouleurDeFond)
            td += Format(QStringLiteral(" bgcolor=\"%s\""), {CouleurEnHexa(BackGround)});
        travail.Add(td + Format(QStringLiteral(" AlIGN=\"%s\">"), {alignement}));
        travail.Add(FormatTextePoliceHTML(*Font, TexteVersHTML(texte, false, false)));
        // Closes the inner table, then the outer one.
        for (const char* fin : {"</TD>", "</TR>", "</TABLE>", "</TD>", "</TR>", "</TABLE>"})
            travail.Add(QLatin1String(fin));
    }

    const QString modele = ModeleHTML();
    TTagParserHTML parser;
    // With no model, or one that can't be loaded, the text goes out bare through the branch below,
    // so it is never lost.
    if (!modele.isEmpty() &&
        ChargeFichierHTMLLocalise(parser, modele,
                                  document ? ExtractFilePath(document->Fichier()) : QString())) {
        // The page comes from the members GetHTML2 sets before it calls GetHTML. When they lead to
        // no page, the model's styles are left out and its markup is still written.
        if (TDVPageHTML* page = PageContenu(FTmpPHtm, FTmpIdxPHtm))
            ChargeStylesFichierHTML(modele, page->StyleCSSInt());
        const QString contenu = LignesTexte(travail).trimmed();
        for (int i = 0; i < parser.Count(); ++i) {
            TTag* tag = parser.GetTag(i);
            // A text item counts as the marker only if its whole content is [TXT], in either case;
            // "Name: [TXT]" doesn't match. Several markers each receive the text.
            if (tag->TypeTag() == TTypeTag::ttText &&
                tag->Tag().compare(QLatin1String("[TXT]"), Qt::CaseInsensitive) == 0)
                tag->SetTextItem(contenu);
        }
        TSL.Add(parser.Text());
    } else
        TSL.AddStrings(travail);

    if (apercu)
        TSL.Add(QStringLiteral("</span>"));
}

// The row form writes the label directly, without the HTML model and without the replacement of
// text tags. The empty colour passed on means no background of its own.
void TDVInsertTexte::GenTableau(TObject* Sender, TStringList& TSL, bool WithLabel, bool WithTR)
{
    TStringList contenu;
    if (IsPlainText)
        contenu.Add(Texte());
    else
        contenu.Add(FormatTextePoliceHTML(*Font, TexteVersHTML(Texte(), false, false)));
    Q_UNUSED(Sender);
    AjouteLigneTableau(TSL, *this, contenu, WithLabel, WithTR,
                       UseCouleurDeFond ? CouleurEnHexa(BackGround) : QString());
}

void TDVInsertTexte::GetReponseHtml(TObject*, TStringList& TSL, bool, bool WithTR)
{
    if (WithTR)
        TSL.Add(QStringLiteral("<TR>"));
    TSL.Add(QStringLiteral("<TD>"));
    // This view shows the element's field name, not its text. The row tags are left to the caller
    // when WithTR is false.
    TSL.Add(FormatTextePoliceHTML(*Font, FFieldName));
    TSL.Add(QStringLiteral("</TD>"));
    if (WithTR)
        TSL.Add(QStringLiteral("</TR>"));
}

void TDVInsertTexte::GetHTML(TObject* Sender, TStringList& TSL, bool Tableau)
{
    if (Tableau)
        GenTableau(Sender, TSL, true, true);
    else
        GetRepresentSaisieHTML(Sender, TSL);
}

int TDVInsertTexte::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                             bool InTableau, int& Index)
{
    // Recorded before the body is written, because GetRepresentSaisieHTML looks up the page
    // through these two members to add the model's styles.
    FTmpPHtm = PHtm;
    FTmpIdxPHtm = IdxPHtm;
    TDVPageHTML* page = PageContenu(PHtm, IdxPHtm);
    if (!page)
        return Index;
    QString zone;
    GetStyleAffichageInitial(zone);
    page->CorpsHTML.Add(zone);
    GetHTML(Sender, page->CorpsHTML, InTableau);
    // Line breaks are added inside the zone, before its closing tag. A conditionally displayed
    // element gets none, nor does one inside a table.
    if (!InTableau && !AffichageConditionnel())
        AjouteSautsDeLigne(page->CorpsHTML);
    page->CorpsHTML.Add(QStringLiteral("</DIV>"));
    return Index;
}

namespace {

// The table start before the element, with the interface its rows read.
TObjetDV* TableauAvant(const TObjetDV& Element, ITableauCellules*& Tableau)
{
    Tableau = nullptr;
    const IDocumentDV* document = Element.DocumentDV();
    // Walks back from the element just before this one and stops at the nearest that offers the
    // table interface. Element and interface are two views of the same object, and both come back
    // null if there is no document or no such element.
    for (int i = Element.AbsoluteIndex() - 1; document && i >= 0; --i)
        if (TObjetDV* e = document->GetObjetDV(i); (Tableau = dynamic_cast<ITableauCellules*>(e)))
            return e;
    return nullptr;
}

void CacheSiColonneConditionnelle(TObjetDV* Debut, ITableauCellules* Tableau, TCellule& Cellule, int ACol,
                                  int ARow)
{
    if (!Tableau)
        return;
    // An empty condition means the column is unconditional and the cell is left untouched;
    // otherwise "if () " would be written.
    const QString condition = Tableau->ConditionColonneHTML(ACol);
    if (condition.isEmpty())
        return;
    Cellule.Cacher = true;
    // The cell gets its identifier only when the table start is a TDVDebTableau, as
    // MetIDCelluleTableau needs that class.
    if (const auto* debut = dynamic_cast<const TDVDebTableau*>(Debut))
        MetIDCelluleTableau(Cellule.Params, ACol, ARow, *debut);
    Cellule.ConditionCacher = Format(QStringLiteral("if (%s) "), {condition});
}

} // namespace

// Places the text in a single cell spanning the table's columns. Colours are applied from the
// general to the particular: the table's first column colour, then the element's own background if
// it has one.
void TDVInsertTexte::GetCelluleTableau(TObject* Sender, TObjTableauHTML& ObjTableau, int& ACol, int& ARow)
{
    ITableauCellules* tableau = nullptr;
    TObjetDV* debut = TableauAvant(*this, tableau);
    // Without a table start, the columns already known to ObjTableau decide the span.
    int span = ObjTableau.ColCount();
    if (debut && tableau) {
        // The table's column sizes are copied onto this element, where GetColonneTableau reads the
        // width of its first cell.
        TailleFirstCol = debut->TailleFirstCol;
        TailleAutreColPixel = debut->TailleAutreColPixel;
        IsTailleFirstCol = debut->IsTailleFirstCol;
        IsTailleAutreColPixel = debut->IsTailleAutreColPixel;
        IsUniteFirstColPixel = debut->IsUniteFirstColPixel;
        IsUniteAutreColPixel = debut->IsUniteAutreColPixel;
        span = tableau->NbColonnesTableau();
    }
    TCellule* cellule = ObjTableau.MakeCellule(ACol, ARow);
    TColor couleur = 0;
    if (tableau && tableau->CouleurColonneTableau(0, couleur)) {
        cellule->Color = couleur;
        cellule->UseColor = true;
    }
    const IDocumentDV* document = DocumentDV();
    // The row is hidden by condition only when the table is linked to the next one and not to the
    // previous one, that is, at the first of a linked run. Elsewhere the zone around the text
    // still carries the initial display style.
    if (AffichageConditionnel() && document && tableau && tableau->EstLieAvecSuivant() &&
        !tableau->EstLieAvecPrecedent()) {
        TLCellule* ligne = ObjTableau.GetLigne(ARow);
        ligne->Cacher = true;
        ligne->ConditionCacher =
            Format(QStringLiteral("if (%s) "), {document->ConditionAffichage(NoVulQuestion())});
    }
    TStringList html;
    const bool puce = IsPuceTableauValide(*this);
    // The bullet's opening markup must precede the text; the three closing tags further down
    // depend on the same flag, so the tags stay balanced.
    if (puce)
        GenDebutPuceTableau(*this, html);
    QString zone;
    GetStyleAffichageInitial(zone);
    html.Add(zone);
    // A blank label would leave the cell with nothing to display, so a non-breaking space is put
    // in first.
    if (Libelle().trimmed().isEmpty())
        html.Add(QStringLiteral("&nbsp;"));
    GetRepresentSaisieHTML(Sender, html);
    html.Add(QStringLiteral("</DIV>"));
    if (puce)
        for (const char* fin : {"</TD>", "</TR>", "</TABLE>"})
            html.Add(QLatin1String(fin));
    cellule->Html = LignesTexte(html);
    // Comes after the column colour and so overrides it. Plain text ignores the background, as it
    // does in GetRepresentSaisieHTML.
    if (!IsPlainText && UseCouleurDeFond) {
        cellule->Color = BackGround;
        cellule->UseColor = true;
    }
    CacheSiColonneConditionnelle(debut, tableau, *cellule, ACol, ARow);
    cellule->Span = span;
}

// Lays down two cells with only a space in them, the first for the label column and the second for
// the next. ACol is advanced by one, so a caller starting at column 0 finds it at 1 afterwards.
bool TDVInsertTexte::GetColonneTableau(TObject*, TObjTableauHTML& ObjTableau, int& ACol, int& ARow)
{
    ITableauCellules* tableau = nullptr;
    TObjetDV* debut = TableauAvant(*this, tableau);
    TCellule* cellule = ObjTableau.MakeCellule(ACol, ARow);
    cellule->Html = QStringLiteral("&nbsp;");
    TColor couleur = 0;
    if (tableau && tableau->CouleurColonneTableau(0, couleur)) {
        cellule->Color = couleur;
        cellule->UseColor = true;
    }
    if (tableau)
        if (const TFont* police = tableau->PoliceLigneTableau())
            cellule->SetFont(*police);
    if (debut && IsTailleFirstCol) {
        cellule->Width = TailleFirstCol;
        // The same width number is read as pixels or as a percentage according to the unit flag.
        cellule->IsWidthPercent = !IsUniteFirstColPixel;
    }
    ++ACol;
    cellule = ObjTableau.MakeCellule(ACol, ARow);
    cellule->Html = QStringLiteral("&nbsp;");
    if (tableau && tableau->CouleurColonneTableau(1, couleur)) {
        cellule->Color = couleur;
        cellule->UseColor = true;
    }
    // Only the second cell can be hidden by a column condition. ACol has already moved, so the
    // condition asked for is that of the second column.
    CacheSiColonneConditionnelle(debut, tableau, *cellule, ACol, ARow);
    return true;
}
