// Tables linked after a head table: one joint grid written by the head, its
// header titles and cells, and the answer links that let a row of the head
// allow the same row of the other tables.
#include "survey/elements/tdvdebtableau.h"

#include "base/format.h"
#include "base/webtext.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "survey/document/tlaffconditem.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/colonnestableau.h"
#include "survey/elements/routinesbalisespage.h"
#include "survey/model/classificationobjetsdv.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/popuphint.h"
#include "survey/model/puceslibelle.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/scripts/parcoursdocument.h"

namespace {

bool EstClasseLie(const TObjetDV* Element, const char* Classe)
{
    return Element && InheritsFrom(Element, QString::fromLatin1(Classe));
}

// Gives null for a missing page list or an index out of range, so callers can test the result
// instead of checking the index themselves.
TDVPageHTML* PageLie(TLDVPageHTML* PHtm, int Idx)
{
    return PHtm && Idx >= 0 && Idx < PHtm->Count() ? PHtm->GetItem(Idx) : nullptr;
}

// Presentation of a closed question (-1 for another element).
int PresentationLie(const TObjetDV* Element)
{
    // The class name is tested before the cast to the interface; if either one fails the answer is
    // -1, which is not 0 and so passes both presentation filters of GetColonneTableau.
    const auto* q =
        EstClasseLie(Element, "TDVQuali") ? dynamic_cast<const IQuestionQuali*>(Element) : nullptr;
    return q ? q->NumeroPresentation() : -1;
}

} // namespace

// Follows LierAvec from table to table until the link is null or is not a table start, then
// returns the end of the last table reached. A table without a link returns its own end. The loop
// relies on a chain that does not come back on itself.
int TDVDebTableau::IndexFinChaine() const
{
    const TDVDebTableau* dernier = this;
    while (auto* suivant = dynamic_cast<const TDVDebTableau*>(dernier->LierAvec()))
        dernier = suivant;
    return dernier->IndexFin();
}

// Writes what stands above the column headers: the label of the head on a row of its own, a
// separation row, then one row with a title for each entry of GetTitresTableauxLies. ARow moves
// past the label and title rows, while ACol comes back to its starting column after the titles.
// IsEntete tells SetObjTableauLie whether a further separation row is needed.
void TDVDebTableau::GetTitresTableauLier(TObjTableauHTML& ObjTableau, int& ACol, bool& IsEntete, int& ARow)
{
    const int colonneDepart = ACol;
    // The column count of the whole chain is set first because the label cell below spans
    // ColCount().
    ObjTableau.SetColCount(GetNbColonnesTableauxLies(*this));
    QList<QPair<QString, int>> titres;
    GetTitresTableauxLies(*this, titres);
    const bool titre = !Libelle().trimmed().isEmpty();
    IsEntete = !titres.isEmpty() || titre;
    if (titre) {
        TCellule* c = ObjTableau.MakeCellule(ACol, ARow);
        c->Html = FormatTextePoliceHTML(*Font, GetTextHTML());
        c->Span = ObjTableau.ColCount();
        ++ARow;
    }
    AjouteLigneSeparation(ObjTableau, ACol, true, ARow);
    if (IsEntete) {
        ObjTableau.MakeLigne(ARow);
        for (const auto& [texte, n] : std::as_const(titres)) {
            if (LibelleLigneADroite) {
                // The title carries its table's font already.
                TCellule* c = ObjTableau.MakeCellule(ACol, ARow);
                c->Html = texte;
                // A title covers the columns of its table except the one for row labels. With n =
                // 4 and ACol = 0, labels on the right give a title at column 0 spanning 3 and a
                // blank at column 3; labels on the left give the blank at 0 and the title at 1.
                // Both leave ACol at 4, the start of the next table. An n of 1 or 2 takes two
                // columns.
                if (n > 2)
                    c->Span = n - 1;
                c->AlignHorizontal = TTypeHAlign::hCenter;
                ACol += n < 3 ? 1 : n - 1;
                ObjTableau.MakeCellule(ACol, ARow)->Html = QStringLiteral("&nbsp;");
                ++ACol;
            } else {
                ObjTableau.MakeCellule(ACol, ARow)->Html = QStringLiteral("&nbsp;");
                ++ACol;
                TCellule* c = ObjTableau.MakeCellule(ACol, ARow);
                c->Html = texte;
                if (n > 2)
                    c->Span = n - 1;
                c->AlignHorizontal = TTypeHAlign::hCenter;
                ACol += n < 3 ? 1 : c->Span;
            }
        }
        ++ARow;
        ACol = colonneDepart;
    } else if (!IsPuceQuestionValide(*this)) {
        ObjTableau.EnteteHTML = FormatTextePoliceHTML(*Font, GetTextHTML());
    }
}

// Stands in for a header no question has written: a blank label cell and a blank answer cell
// carrying the colours, widths and font of T. ACol is left on the second cell, not after it,
// because GetColonneTableau adds one before the next table. From column 0 the head takes 0 and 1,
// and the next table starts at 2.
void TDVDebTableau::InitCellulesEntete(TDVDebTableau& T, TObjTableauHTML& ObjTableau, int& ARow, int& ACol)
{
    TColor couleur = 0;
    TCellule* c = ObjTableau.MakeCellule(ACol, ARow);
    c->UseColor = GetCouleurColonneTableau(&T, 0, couleur);
    if (c->UseColor)
        c->Color = couleur;
    if (T.IsTailleFirstCol) {
        c->Width = T.TailleFirstCol;
        c->IsWidthPercent = !T.IsUniteFirstColPixel;
    }
    if (!T.FontColonneParDefaut)
        c->SetFont(T.FontColonne);
    c->Html = QStringLiteral("&nbsp;");
    ++ACol;
    c = ObjTableau.MakeCellule(ACol, ARow);
    if (T.IsTailleAutreColPixel)
        c->Width = T.TailleAutreColPixel;
    c->UseColor = GetCouleurColonneTableau(&T, 1, couleur);
    if (c->UseColor)
        c->Color = couleur;
    c->Html = QStringLiteral("&nbsp;");
    // The condition is looked up with T's own index but with the column of the joint grid. A
    // hidden cell also receives an ID.
    const QString condition = T.AffCondCol().ConditionHTML(T.AbsoluteIndex(), ACol);
    if (!condition.isEmpty()) {
        c->Cacher = true;
        MetIDCelluleTableau(c->Params, ACol, ARow, T);
        c->ConditionCacher = Format(QStringLiteral("if (%s) "), {condition});
    }
}

// Builds the joint header row and, on the same walk, the row cursors that GetLigneTableauLier
// consumes, so it has to run before the first row is written. The result is true when at least one
// table had its header written by a question; the caller moves to a new row only in that case.
bool TDVDebTableau::GetColonneTableau(TObject* /*Sender*/, TObjTableauHTML& ObjTableau, int& ACol, int& ARow)
{
    if (!FLierAvec)
        return false;
    // Cursors of an earlier generation are dropped here, otherwise the new ones would be appended
    // behind them.
    FTmpLigneTableau.clear();
    TLDVPageHTML* pages = nullptr;
    int idxPage = -1;
    getTLDVPageHTML(pages, idxPage);
    bool ecrit = false;
    // The first row element of the table joins the cursors; its first closed
    // question writes the header when `PrendEntete` accepts its presentation.
    const auto parcourt = [&](TDVDebTableau& T, bool (*PrendEntete)(int)) {
        QList<TObjetDV*> elements;
        GetElementsSuivantsJusquA(&T, QStringLiteral("TDVFinTableau"), elements);
        bool premier = true;
        for (TObjetDV* e : std::as_const(elements)) {
            if (EstClasseLie(e, "TDVReponse"))
                continue;
            // The cursor is the first element that is not an answer, whatever its class, so it can
            // come before the closed question that decides the header.
            if (premier) {
                FTmpLigneTableau.append(e->AbsoluteIndex());
                premier = false;
            }
            if (EstClasseLie(e, "TDVQuali")) {
                // The first closed question settles the matter either way: if it is refused or
                // writes nothing, later questions of the table are not tried and the caller falls
                // back on InitCellulesEntete.
                if (PrendEntete(PresentationLie(e)) && e->GetColonneTableau(this, ObjTableau, ACol, ARow))
                    return true;
                return false;
            }
        }
        return false;
    };
    // The head leaves lists, cursors, image maps, Flash and ordered answers
    // out; a linked table only lists.
    if (parcourt(*this, [](int p) { return p != 0 && (p < 7 || p > 13); }))
        ecrit = true;
    else
        InitCellulesEntete(*this, ObjTableau, ARow, ACol);
    for (auto* l = dynamic_cast<TDVDebTableau*>(FLierAvec); l;
         l = dynamic_cast<TDVDebTableau*>(l->LierAvec())) {
        // The controls of a linked table are prepared here, before its question is asked for a
        // header.
        InitControlesTableau(*l, pages, idxPage);
        ++ACol;
        if (parcourt(*l, [](int p) { return p != 0; }))
            ecrit = true;
        else
            InitCellulesEntete(*l, ObjTableau, ARow, ACol);
    }
    return ecrit;
}

// Writes one joint row: the head's Element first, then the element under the cursor of each linked
// table that still has one. It does nothing until GetColonneTableau has filled the cursors. ARow
// is not moved; the caller decides when a row is finished.
void TDVDebTableau::GetLigneTableauLier(TObject* /*Sender*/, TLDVPageHTML* PHtm, int& ARow, int& ACol,
                                        TObjetDV* Element, TObjTableauHTML& ObjTableau, int IdxPageHTML)
{
    TLDVNode* doc = Document();
    if (!FLierAvec || FTmpLigneTableau.isEmpty() || !doc)
        return;
    Element->SetTLDVPageHTML(PHtm, IdxPageHTML);
    Element->GetCelluleTableau(this, ObjTableau, ACol, ARow);
    TLCellule* ligne = ObjTableau.MakeLigne(ARow);
    // An ID already set by SetObjTableauLie is kept, since the rotation list refers to it.
    // Otherwise the row is named after the table and the row number: table 12, row 3 gives
    // "line_12_3".
    if (EnleveGuillemets(ligne->Params.Values(QStringLiteral("ID"))).trimmed().isEmpty())
        SetParamValue(ligne->Params, QStringLiteral("ID"),
                      Format(QStringLiteral("\"line_%d_%d\""), {AbsoluteIndex(), ARow}));
    TDVPageHTML* page = PageLie(PHtm, IdxPageHTML);
    // The state of the condition goes into a hidden field, and the start script links that field
    // to the row's ID. For question 5 on row line_12_14 the call is
    // Init_MasquageZone("TESTQ5","line_12_14"). The ID must therefore be set before this block.
    if (Element->GetAffichageConditionnel() && page) {
        const qint32 q = Element->NoVulQuestion();
        // In edition mode the field is simply "1"; otherwise the condition is looked up by element
        // index or by question number, as the list of conditions is keyed.
        const QString valeur =
            doc->IsModEditionHTML()
                ? QStringLiteral("1")
                : doc->OptionDoc().LstAffCond().ConditionDVS(
                      doc->OptionDoc().LstAffCond().UseAbsoluteIndexDest() ? Element->AbsoluteIndex() : q);
        page->CorpsHTML.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ%d\" VALUE=\"%s\">"),
                                   {q, EchappeAttributPopupHint(valeur)}));
        page->UseListeInit_Perso = true;
        page->ListeInit_Perso.Add(Format(QStringLiteral("Init_MasquageZone(\"%s\",\"%s\")"),
                                         {Format(QStringLiteral("TESTQ%d"), {q}),
                                          EnleveGuillemets(ligne->Params.Values(QStringLiteral("ID")))}));
        // Hidden when the page starts, by the script: no inline script.
        ligne->Cacher = true;
        ligne->ConditionCacher.clear();
    }
    // Starts at 1 because slot 0 belongs to the head, whose element the caller passes in.
    for (int i = 1; i < FTmpLigneTableau.size(); ++i) {
        const int curseur = FTmpLigneTableau[i];
        if (curseur < 0 || curseur >= doc->Count() - 1)
            continue;
        ++ACol;
        TObjetDV* e = doc->GetObjetDV(curseur);
        // A table that has fewer rows than the head leaves its cells empty
        // once its own elements are used up.
        if (EstClasseLie(e, "TDVFinTableau") || EstClasseLie(e, "TDVDebTableau")) {
            // The -1 makes the range test above skip this table on later rows, so its cursor does
            // not run on into the elements that follow the table.
            FTmpLigneTableau[i] = -1;
            continue;
        }
        // A mask zone of a linked table writes no cell, but its column is counted and its cursor
        // still moves on.
        if (!EstClasseLie(e, "TDVMasqueZone")) {
            // SetObjTableauLie makes this call for the head's elements only, so those of the
            // linked tables get it here.
            e->GenObligatoire(PHtm, IdxPageHTML);
            e->SetTLDVPageHTML(PHtm, IdxPageHTML);
            e->GetCelluleTableau(this, ObjTableau, ACol, ARow);
        }
        FTmpLigneTableau[i] = doc->GetNextObjUtilisepourHTML(e);
    }
}

// Calls the distribution code of the head and of each linked table that uses it, without a grid
// model; the row counter is a dummy for the parameter.
void TDVDebTableau::GenereRepartitionTableauLier(TLDVPageHTML* PHtm, int IdxPageHTML)
{
    TDVPageHTML* page = PageLie(PHtm, IdxPageHTML);
    int rien = 0;
    for (auto* t = this; t; t = dynamic_cast<TDVDebTableau*>(t->LierAvec()))
        if (t->UseRepartition)
            t->GenRepartitionTableau(nullptr, rien, page);
}

// Lays out the whole chain from the head's elements alone; the linked tables are read through the
// cursors. The first turn meets the table itself and writes titles, the next element triggers the
// column header once, and the following ones add rows. Index and the result both receive the end
// of the last linked table, or the table's own index when there is no document or page; the model
// then holds just its ID.
int TDVDebTableau::SetObjTableauLie(TLDVPageHTML* PHtm, int& Index, int IdxPageHTML)
{
    TLDVNode* doc = Document();
    TDVPageHTML* page = PageLie(PHtm, IdxPageHTML);
    const int t = AbsoluteIndex();
    TObjTableauHTML& m = FObjTableau;
    m.Init();
    m.Params.Add(Format(QStringLiteral("ID=\"TB_%d\""), {t}));
    if (!doc || !page) {
        Index = t;
        return t;
    }
    int r = 0;
    int c = 0;
    bool entete = false;
    bool apresTitre = false;
    for (int p = t; p < doc->Count() - 1; ++p) {
        TObjetDV* e = doc->GetObjetDV(p);
        if (EstClasseLie(e, "TDVFinTableau"))
            break;
        e->GetVariableGlobale(PHtm);
        if (e == this) {
            GetTitresTableauLier(m, c, entete, r);
            GenereRepartitionTableauLier(PHtm, IdxPageHTML);
            apresTitre = true;
            AppliqueAttributsTableau(m);
            continue;
        }
        // The header waits for the first element after the table start, so a table whose end
        // follows at once gets titles but no column header.
        if (apresTitre) {
            apresTitre = false;
            if (entete)
                AjouteLigneSeparation(m, c, false, r);
            m.MakeLigne(r);
            c = 0;
            // When no question wrote a header, r stays put and the first element uses this same
            // row.
            if (GetColonneTableau(this, m, c, r)) {
                ++r;
                AjouteLigneSeparation(m, c, false, r);
            }
        }
        e->GenObligatoire(PHtm, IdxPageHTML);
        // A mask zone does not advance r and joins no rotation, so the next element works on the
        // same row number; the linked cursors have moved on all the same.
        if (EstClasseLie(e, "TDVMasqueZone")) {
            m.MakeLigne(r);
            c = 0;
            GetLigneTableauLier(this, PHtm, r, c, e, m, IdxPageHTML);
        } else if (IsObjetUtilisePourHTML(e)) {
            TLCellule* ligne = m.MakeLigne(r);
            c = 0;
            const QString id = Format(QStringLiteral("line_%d_%d"), {t, e->AbsoluteIndex()});
            // The ID is set before the row is filled, so that GetLigneTableauLier keeps it and the
            // rotation list below names the same row. Element 14 of table 12 gives "line_12_14".
            SetParamValue(ligne->Params, QStringLiteral("ID"), QLatin1Char('"') + id + QLatin1Char('"'));
            GetLigneTableauLier(this, PHtm, r, c, e, m, IdxPageHTML);
            if (Rotation)
                AjouteLigneRotation(id);
            ++r;
            AjouteLigneSeparation(m, c, false, r);
        }
    }
    // Has to follow the loop, which is what fills the rotation list.
    AjouteRotationPage(PHtm, page);
    if (UseRepartition && IsTableauNumerique())
        GenRepartitionTableau(&m, r, page, false);
    GenVerifTabOblig(PHtm, IdxPageHTML);
    Index = IndexFinChaine();
    return Index;
}

// Pairs the rows of the chain by position: the k-th question of the head allows the k-th visible
// element of each linked table. It runs only from the head of a chain made of closed questions.
// The objects created, page list or link, are also appended to aListCtrl; links found already
// present are not.
void TDVDebTableau::GenereControleActivation(TListPageLiaison& ListPageLiaison, QList<TObject*>& aListCtrl)
{
    QList<TObjetDV*> quali;
    if (!IsActivationLigne || !FLierAvec || FLieAvecLeTabPrec || !IsTableauQuali(&quali))
        return;
    QList<QList<TObjetDV*>> lignes;
    for (TObjetDV* q : std::as_const(quali))
        lignes.append(QList<TObjetDV*>{q});
    for (auto* l = dynamic_cast<TDVDebTableau*>(FLierAvec); l;
         l = dynamic_cast<TDVDebTableau*>(l->LierAvec())) {
        QList<TObjetDV*> visibles;
        l->GetElementsVisibleHTML(visibles, false);
        for (int k = 0; k < visibles.size(); ++k) {
            // A linked table longer than the head opens extra rows. With 3 questions in the head
            // and 4 visible elements in the linked table, row 3 begins with the linked element,
            // which becomes a source only if it is a closed question and another table follows on
            // that row.
            if (k >= lignes.size())
                lignes.append(QList<TObjetDV*>());
            lignes[k].append(visibles[k]);
        }
    }
    TLLiaisonQuest* liens = ListPageLiaison.GetItemPage(NoPage());
    if (!liens) {
        liens = ListPageLiaison.Add();
        liens->Nopage = NoPage();
        aListCtrl.append(liens);
    }
    for (const QList<TObjetDV*>& ligne : std::as_const(lignes)) {
        if (ligne.isEmpty() || !EstClasseLie(ligne.first(), "TDVQuali"))
            continue;
        TObjetDV* source = ligne.first();
        const qint32 s = source->NoVulQuestion();
        QList<TLiaisonQuestItem*> existants;
        for (int i = 0; i < liens->Count(); ++i) {
            TLiaisonQuestItem* l = liens->Items(i);
            if (l->IndexSrce() == s && l->Liaison() == TTypeLiaison::tlAutoriser &&
                l->TypeOperation() == TTypeOperateur::toEgal)
                existants.append(l);
        }
        for (int k = 1; k < ligne.size(); ++k) {
            TObjetDV* d = ligne[k];
            const bool question = IsObjetQuestion(d);
            // Questions are designated by number and other elements by index. The two can hold the
            // same value, so the comparison below also checks IsQuestDest.
            const qint32 destination = question ? d->NoVulQuestion() : d->AbsoluteIndex();
            bool existe = false;
            for (TLiaisonQuestItem* l : std::as_const(existants))
                existe = existe || (l->IsQuestDest() == question && l->IndexDest() == destination);
            if (existe)
                continue;
            TLiaisonQuestItem* l = liens->Add();
            l->SetObjDVSource(source);
            l->SetIndexSrce(s);
            l->SrceRepInt = 1;
            l->SetObjDVDest(d);
            l->SetIsQuestDest(question);
            l->SetIndexDest(destination);
            l->SetLiaison(TTypeLiaison::tlAutoriser);
            l->SetNoPage(NoPage());
            aListCtrl.append(l);
            // Adding the new link to the known ones prevents a second link to the same
            // destination.
            existants.append(l);
        }
    }
}

// Collects, over the given table and those linked after it, the mandatory zone names of the
// elements that are the destination of some link, and writes one script call under the given
// table's ID, such as VerifTabOblig("TB_12",new Array("a","b"));. Without such an element, or if
// Element is not a table start, nothing is added.
void TDVDebTableau::GenJvsVerifTabObligLiaisons(TObjetDV& Element, TStringList& Liste)
{
    auto* tableau = dynamic_cast<TDVDebTableau*>(&Element);
    TLDVNode* doc = tableau ? tableau->Document() : nullptr;
    if (!doc)
        return;
    const TListPageLiaison& liens = doc->OptionDoc().ListPageLiaison();
    QStringList zones;
    for (auto* t = tableau; t; t = dynamic_cast<TDVDebTableau*>(t->LierAvec()))
        for (TObjetDV* e : t->GetListeElementsTableau())
            if (dynamic_cast<const TObjetDVBase*>(e) && liens.IndexOfDest(e) >= 0)
                zones.append(QLatin1Char('"') + e->GetNomZoneObligatoire() + QLatin1Char('"'));
    if (!zones.isEmpty())
        Liste.Add(Format(QStringLiteral("VerifTabOblig(\"%s\",new Array(%s));"),
                         {Format(QStringLiteral("TB_%d"), {tableau->AbsoluteIndex()}), zones.join(u',')}));
}

// Goes from each mandatory link of the page to its destination question, then to the table around
// it. A table reached by several links is kept once, so its check is written once. Destinations
// not found on the page or outside a table are passed over, and lines already in Lignes remain.
void TDVDebTableau::GenJvsVerifTabObligPage(TLDVNode& Document, TLLiaisonQuest& Liens, QStringList& Lignes)
{
    QList<TObjetDV*> tableaux;
    for (int i = 0; i < Liens.Count(); ++i) {
        TLiaisonQuestItem* lien = Liens.Items(i);
        if (lien->Liaison() != TTypeLiaison::tlObligatoire)
            continue;
        const int destination = Document.IndexOfNoVulQuestionPage(lien->IndexDest(), lien->NoPage());
        int t = -1;
        if (destination >= 0 && ChercheDebTableauParent(*Document.GetObjetDV(destination), t) &&
            !tableaux.contains(Document.GetObjetDV(t)))
            tableaux.append(Document.GetObjetDV(t));
    }
    TStringList l;
    for (TObjetDV* t : std::as_const(tableaux))
        GenJvsVerifTabObligLiaisons(*t, l);
    Lignes += l.ToQStringList();
}
