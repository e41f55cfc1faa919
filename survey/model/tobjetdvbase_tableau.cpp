// The element as one row of a table of questions.
#include "survey/model/tobjetdvbase.h"

#include "base/format.h"
#include "base/tobjtableauhtml.h"
#include "base/ttag.h"
#include "base/webtext.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/itableaucellules.h"
#include "survey/model/popuphint.h"
#include "survey/model/puceslibelle.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"

namespace {

// The document's test of the display condition of question `NoQuest`, as
// its condition list writes it; empty when no condition has that question
// as destination.
QString ConditionHTMLDocument(const IDocumentDV& Document, qint32 NoQuest)
{
    if (!Document.IsDestinationAffCond(NoQuest))
        return {};
    // For question 12 this gives document.MRLFLD.TESTQ12.value=="1", which reads the hidden field
    // GetConditionCacherCelluleTableau writes under the same name; the two formats must change
    // together.
    return Format(QStringLiteral("document.MRLFLD.TESTQ%d.value==\"1\""), {NoQuest});
}

QString LignesJointes(const TStringList& Lignes)
{
    // The line ends stand between the lines only: none follows the last one.
    return Lignes.ToQStringList().join(QLatin1String("\r\n"));
}

} // namespace

// Builds the label cell at ACol, then the answer cell one column further, so ACol comes back moved
// on to the answer. The label cell is filled in a fixed order: opening tags of bullet and symbol,
// label text, closing tags.
void TObjetDVBase::GetCelluleTableau(TObject* Sender, TObjTableauHTML& ObjTableau, int& ACol, int& ARow)
{
    // 1. The table the element sits in.
    FDebTabOwner = nullptr;
    IDocumentDV* document = DocumentDV();
    ITableauCellules* tableau = nullptr;
    // A local copy, so the choices below leave the element's own font alone. The document's option
    // is applied first and the table's row font, when there is one, replaces it.
    TFont police = *Font;
    bool libelleADroite = false;
    if (document) {
        document->GetPoliceOption(TOptChange::topPoliceRep, police);
        // Walks back from the element just before this one and stops at the nearest that is a
        // table: from index 5 it tries 4, 3 and so on down to 0. A null element fails the cast and
        // is passed over.
        for (int i = AbsoluteIndex() - 1; i >= 0 && !tableau; --i)
            if (TObjetDV* e = document->GetObjetDV(i); (tableau = dynamic_cast<ITableauCellules*>(e)))
                FDebTabOwner = e;
        if (tableau) {
            const TObjetDV& t = *FDebTabOwner;
            // The table's column sizes are stored in this element's own members, so they remain
            // after the call; without a table the element keeps the sizes it had.
            TailleFirstCol = t.TailleFirstCol;
            TailleAutreColPixel = t.TailleAutreColPixel;
            IsTailleFirstCol = t.IsTailleFirstCol;
            IsTailleAutreColPixel = t.IsTailleAutreColPixel;
            IsUniteFirstColPixel = t.IsUniteFirstColPixel;
            IsUniteAutreColPixel = t.IsUniteAutreColPixel;
            if (const TFont* ligne = tableau->PoliceLigneTableau())
                police = *ligne;
            // A Sender that is itself a table decides the side of the label; otherwise the
            // enclosing table found above does. A null Sender simply fails the cast.
            const auto* source = dynamic_cast<ITableauCellules*>(Sender);
            libelleADroite = (source ? source : tableau)->LibelleLigneADroiteTableau();
        }
    }

    // 2. The compulsory symbol, when it is a picture.
    const QString symbole = document && IsObligatoire() ? document->ImageSymboleObligatoire() : QString();

    TCellule* cellule = ObjTableau.MakeCellule(ACol, ARow);
    TLCellule* ligne = ObjTableau.GetLigne(ARow);
    TStringList representation;
    // Here the row is a single cell holding the answer: no label is written and ACol is not
    // advanced.
    if (!VoirHTML()) {
        GetRepresentSaisieHTML(Sender, representation);
        cellule->Html = LignesJointes(representation);
        return;
    }

    // 3. The label cell.
    const int colonneDepart = ACol;
    // Stays 0 without a table, so the span test at the end then leaves the answer cell alone.
    int nbColonnes = 0;
    TColor couleur = 0;
    if (tableau) {
        static const TTypeHAlign aligns[] = {TTypeHAlign::hLeft, TTypeHAlign::hCenter, TTypeHAlign::hRight};
        // 0, 1 and 2 pick left, centre and right; another value leaves the cell's alignment as it
        // was made.
        const int a = tableau->AlignementLibelleLigne();
        if (a >= 0 && a <= 2)
            cellule->AlignHorizontal = aligns[a];
        nbColonnes = tableau->NbColonnesTableau();
        if (tableau->CouleurColonneTableau(0, couleur)) {
            cellule->Color = couleur;
            cellule->UseColor = true;
        }
    }
    if (GetAffichageConditionnel() && document) {
        // The first element of a linked group hides the whole row on its own condition. One linked
        // on both sides sets nothing here, since the row is shared. The last of a group, like an
        // element that stands alone, goes through GetConditionCacherCelluleTableau.
        if (tableau && tableau->EstLieAvecSuivant() && !tableau->EstLieAvecPrecedent()) {
            ligne->Cacher = true;
            ligne->ConditionCacher =
                Format(QStringLiteral("if (%s) "), {ConditionHTMLDocument(*document, NoVulQuestion())});
        } else if (!tableau || !tableau->EstLieAvecSuivant()) {
            GetConditionCacherCelluleTableau(ObjTableau, ACol, ARow);
        }
    }
    if (IsTailleFirstCol) {
        cellule->Width = TailleFirstCol;
        cellule->IsWidthPercent = !IsUniteFirstColPixel;
    } else {
        cellule->Width = -1;
    }
    TStringList ouverture;
    // Bullet and symbol each open a small table that stays open around the label, the bullet's
    // outermost. The closing loop below relies on the same two tests, so a new opening needs its
    // own count there.
    const bool puce = IsPuceTableauValide(*this);
    if (puce)
        GenDebutPuceTableau(*this, ouverture);
    if (!symbole.isEmpty())
        GenDebutPuceImage(symbole, ouverture);
    if (ouverture.Count() > 0)
        AjouteHTMLCellule(*cellule, LignesJointes(ouverture));
    if (!tableau || !tableau->EstLieAvecPrecedent())
        AjouteHTMLCellule(*cellule, FormatTextePoliceHTML(police, GetTextHTML()));
    const QString information = InformationQuestion();
    if (document && !information.trimmed().isEmpty() && document->UseBulleAideInformation()) {
        SetParamValue(cellule->Params, QStringLiteral("onMouseOver"),
                      AttributPopupHint(information, GetZoneIdx()));
        // The closing handler is added only when the document does not keep hints open.
        if (!document->GarderOuvertBulleAideInformation())
            SetParamValue(cellule->Params, QStringLiteral("onMouseOut"),
                          QStringLiteral("\"ClosePopupHint()\""));
    }
    TStringList fermeture;
    // One round for each table opened above: with both a bullet and a symbol it runs twice and
    // adds six closing lines, with neither it adds none.
    for (int i = (symbole.isEmpty() ? 0 : 1) + (puce ? 1 : 0); i > 0; --i) {
        fermeture.Add(QStringLiteral("</TD>"));
        fermeture.Add(QStringLiteral("</TR>"));
        fermeture.Add(QStringLiteral("</TABLE>"));
    }
    if (fermeture.Count() > 0)
        AjouteHTMLCellule(*cellule, LignesJointes(fermeture));

    // 4. The answer cell.
    ++ACol;
    // From here `cellule` is the answer cell; the label cell must be finished before this line.
    cellule = ObjTableau.MakeCellule(ACol, ARow);
    if (tableau && tableau->CouleurColonneTableau(1, couleur)) {
        cellule->Color = couleur;
        cellule->UseColor = true;
    }
    GetRepresentSaisieHTML(Sender, representation);
    cellule->Html = LignesJointes(representation);
    if (tableau) {
        // Asked with the column already advanced, so the condition is that of the answer's column
        // and hides this cell, not the row.
        const QString condition = tableau->ConditionColonneHTML(ACol);
        if (!condition.isEmpty()) {
            cellule->Cacher = true;
            cellule->ConditionCacher = Format(QStringLiteral("if (%s) "), {condition});
        }
    }
    // In a table of 5 columns, an element with 2 gets an answer cell spanning 4, which with the
    // label fills the row.
    if (GetNbCol() < nbColonnes)
        cellule->Span = nbColonnes - 1;
    // Done last, because everything above places the label first and the answer after it.
    if (libelleADroite && colonneDepart < ACol)
        ligne->MoveCell(colonneDepart, ACol);
}

// Writes the hidden TESTQ field of the question into the table's header and, outside edition mode,
// hides the row and registers the script call that works on it. It does nothing without a
// conditional display or a document.
void TObjetDVBase::GetConditionCacherCelluleTableau(TObjTableauHTML& ObjTableau, int& /*ACol*/, int& ARow)
{
    IDocumentDV* document = DocumentDV();
    if (!GetAffichageConditionnel() || !document)
        return;
    const qint32 q = NoVulQuestion();
    // The display test compares the field with "1", so this fixed value makes it hold in edition
    // mode; the row is not hidden and no script call is registered.
    if (document->IsModEditionHTML()) {
        ObjTableau.AddToEnteteHTML(
            Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ%d\" VALUE=\"1\">"), {q}));
        return;
    }
    // The condition is looked up by absolute index or by question number, as the document decides,
    // but the field is named after the question number in both cases.
    const QString condition =
        document->ConditionAffichage(document->AffCondIndexAbsolu() ? AbsoluteIndex() : q);
    // The condition is script text with its own quotes.
    ObjTableau.AddToEnteteHTML(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ%d\" VALUE=\"%s\">"),
                                      {q, EchappeAttributPopupHint(condition)}));
    TLDVPageHTML* pages = nullptr;
    int idx = -1;
    getTLDVPageHTML(pages, idx);
    // A row outside the table gives null: the field above is still written, but nothing is
    // registered or hidden.
    TLCellule* ligne = ARow >= 0 && ARow < ObjTableau.LigneCount() ? ObjTableau.GetLigne(ARow) : nullptr;
    if (pages && idx >= 0 && idx < pages->Count() && ligne) {
        TDVPageHTML* page = pages->GetItem(idx);
        page->UseListeInit_Perso = true;
        // The format supplies the quotes around both arguments, hence the row's ID is stripped of
        // its own first.
        page->ListeInit_Perso.Add(Format(QStringLiteral("Init_MasquageZone(\"%s\",\"%s\")"),
                                         {Format(QStringLiteral("TESTQ%d"), {q}),
                                          EnleveGuillemets(ligne->Params.Values(QStringLiteral("ID")))}));
    }
    // Does not depend on a page having been found above.
    if (ligne)
        ligne->Cacher = true;
}
