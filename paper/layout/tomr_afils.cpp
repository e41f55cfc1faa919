/*
 * Builds and runs the first-generation form objects that are made of other objects: answers,
 * closed questions, answer tables and header blocks. A container owns its children through one
 * list and passes moves, painting, selection and saving on to them. Each Init starts from an empty
 * list and adds the children in a fixed order, because later code finds titles, headers, boxes and
 * rows by their index. Init ends by deriving the container's rectangle from the children, when it
 * has made any. DonneAUR1 then turns the positions of the answer boxes into the text the reader
 * program takes.
 */
#include "paper/layout/tomr_afils.h"

#include "base/fontfunctions.h"
#include "base/streamio.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tmarlcanvas.h"
#include "paper/layout/tomr_image.h"
#include "paper/layout/tomr_ligne.h"
#include "paper/layout/tomr_rectaur.h"
#include "paper/layout/tomr_texte.h"
#include "platform/tstream.h"

#include <cmath>

namespace {

// The position of an answer picks its code: 0 gives '1', 9 gives 'A' and 35 gives 'a'. There are
// 61 codes in all.
const QString kCodesReponses =
    QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// Never answers less than 1, since TOMR_Tableau::Init divides by this step. 508 serves when there
// is no page.
qint32 PasX1(const TCustomPage* Page)
{
    return Page != nullptr ? qMax(1, Page->IncX()) : 508;
}

// Falls back to 400 when there is no page or its step is not positive. Callers add this step in
// loops until a height is passed, so a step of 0 would never end, and others divide by it.
qint32 PasY1(const TCustomPage* Page)
{
    return Page != nullptr && Page->IncY() > 0 ? Page->IncY() : 400;
}

// From the 62nd answer on, the code is the same '*' that fills the empty cells of a pattern.
QChar CodeReponse(qsizetype i)
{
    return i < kCodesReponses.size() ? kCodesReponses.at(i) : QLatin1Char('*');
}

// Puts the text and the width before the font strings, which is the order the text and answer
// classes read them in.
QStringList AvecPolice(const QString& Texte, qint32 Largeur, const QStringList& Police)
{
    return QStringList{Texte, QString::number(Largeur)} + Police;
}

// The answer line the reader program expects from the builders: without
// "FIELDXY 0 1 " and "TABLEA @,*¤" the reader program was unusable.
QString FormeConstructeurs(const QStringList& Lignes, const QString& Motif)
{
    QStringList l;
    for (const QString& ligne : Lignes)
        l.append(QStringLiteral("FIELDXY 0 1 ") + ligne);
    return l.join(QStringLiteral("¤")) + QStringLiteral("|TABLEA @,*¤") + Motif;
}

} // namespace

// ---- TOMR_AFils

TOMR_AFils::~TOMR_AFils()
{
    LibereFils();
}

// Leaves FFils empty, so it can be called again at any time, as Init, Chargement and the
// destructor do.
void TOMR_AFils::LibereFils()
{
    LibereListeFils(FFils);
}

// Derived classes call this before adding anything, so a second Init replaces the children instead
// of doubling them.
void TOMR_AFils::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TCustomOMR_QOMB::Init(Page, Chaines);
    LibereFils();
}

// Takes ownership: callers hand over a released pointer, and the list deletes it later. The answer
// is the index of the new child.
qint32 TOMR_AFils::AjouteFils(TCustomOMR* Fils)
{
    Fils->Pere = this;
    FFils.append(Fils);
    return qint32(FFils.size() - 1);
}

// An index out of range gives null, which the callers test instead of checking the count first.
TCustomOMR* TOMR_AFils::GetFils(qint32 Index) const
{
    return Index >= 0 && Index < FFils.size() ? FFils.at(Index) : nullptr;
}

namespace {
// Any value other than 0, 1 or 2 means the left edge.
qint32 Extreme(const TCustomOMR* f, qint32 Extremite)
{
    switch (Extremite) {
    case 0:
        return f->Droite();
    case 1:
        return f->Haut();
    case 2:
        return f->Bas();
    default:
        return f->Gauche();
    }
}
} // namespace

// The search starts at 0, so the answer is 0 without children and also when all the edges are
// negative.
qint32 TOMR_AFils::MaxEnfant(qint32 Extremite) const
{
    qint32 m = 0;
    for (const TCustomOMR* f : FFils)
        m = qMax(m, Extreme(f, Extremite));
    return m;
}

// Without children the starting value itself comes back.
qint32 TOMR_AFils::MinEnfant(qint32 Extremite) const
{
    qint32 m = 47483647;
    for (const TCustomOMR* f : FFils)
        m = qMin(m, Extreme(f, Extremite));
    return m;
}

void TOMR_AFils::SetParent(TCustomPage* Page)
{
    TCustomOMR_QOMB::SetParent(Page);
    for (TCustomOMR* f : std::as_const(FFils))
        f->SetParent(Page);
}

bool TOMR_AFils::GrilleH() const
{
    for (const TCustomOMR* f : FFils)
        if (f->GrilleH())
            return true;
    return false;
}

bool TOMR_AFils::GrilleV() const
{
    for (const TCustomOMR* f : FFils)
        if (f->GrilleV())
            return true;
    return false;
}

// The shift is worked out before the base class stores the new position; afterwards Gauche() would
// already be the new one and the children would stay behind. SetHaut follows the same order.
void TOMR_AFils::SetGauche(qint32 Value)
{
    const qint32 d = Value - Gauche();
    for (TCustomOMR* f : std::as_const(FFils))
        f->SetGauche(f->Gauche() + d);
    TCustomOMR_QOMB::SetGauche(Value);
}

void TOMR_AFils::SetHaut(qint32 Value)
{
    const qint32 d = Value - Haut();
    for (TCustomOMR* f : std::as_const(FFils))
        f->SetHaut(f->Haut() + d);
    TCustomOMR_QOMB::SetHaut(Value);
}

// True for this object or for anything below it, at any depth.
bool TOMR_AFils::EstSel(const TCustomOMR* Sel) const
{
    if (Sel == this)
        return true;
    for (const TCustomOMR* f : FFils)
        if (f->EstSel(Sel))
            return true;
    return false;
}

// Goes one level deeper with each click. If Sel lies outside this container, the container itself
// is the answer. Otherwise the children under the point are asked, and a child that answers Sel
// again is passed over, so that another child at the same point, or finally the container, gets
// its turn. With a question selected, a click on one of its answers gives that answer.
TCustomOMR* TOMR_AFils::Selectionne(qint32 X, qint32 Y, TCustomOMR* Sel)
{
    if (!EstSel(Sel))
        return this;
    for (TCustomOMR* f : std::as_const(FFils)) {
        if (f->IsUnFilsAtXY(X, Y)) {
            TCustomOMR* r = f->Selectionne(X, Y, Sel);
            if (r != Sel)
                return r;
        }
    }
    return this;
}

// Writes FPlace directly, because SetGauche and SetHaut would move the children being measured. A
// single child from 100 to 300 gives 80 to 320. Without children the old rectangle stays.
void TOMR_AFils::CalculRect()
{
    if (FFils.isEmpty())
        return;
    TRect r = FFils.first()->VraiPlace();
    for (const TCustomOMR* f : FFils) {
        r.Left = qMin(r.Left, f->Gauche());
        r.Top = qMin(r.Top, f->Haut());
        r.Right = qMax(r.Right, f->Droite());
        r.Bottom = qMax(r.Bottom, f->Bas());
    }
    FPlace = TRect{r.Left - 20, r.Top - 20, r.Right + 20, r.Bottom + 20};
}

// The container paints first, so the children appear over it, later ones over earlier ones.
void TOMR_AFils::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TCustomOMR_QOMB::Paint(PPP, Cv, PlusX, PlusY);
    for (TCustomOMR* f : std::as_const(FFils))
        f->Paint(PPP, Cv, PlusX, PlusY);
}

void TOMR_AFils::MetLeTitre(const QString& S)
{
    MetLeTitreOMR1(*this, FFils, S);
}

void LibereListeFils(QList<TCustomOMR*>& Fils)
{
    // The list is emptied before the first delete, so anything that looks at it while a child is
    // being destroyed finds no half-freed entries.
    const QList<TCustomOMR*> fils = Fils;
    Fils.clear();
    for (TCustomOMR* f : fils) {
        try {
            delete f;
        } catch (...) {
        }
    }
}

bool MetLeTitreOMR1(TCustomOMR& Conteneur, const QList<TCustomOMR*>& Fils, const QString& S)
{
    if (Fils.size() < 2)
        return false;
    auto* titre = dynamic_cast<TOMR_Texte*>(Fils.first());
    if (titre == nullptr)
        return false;
    // Read before the text and width change, since the move of the other children depends on the
    // difference.
    const qint32 h0 = titre->Height();
    titre->Settexte(S);
    // The title runs from its own left edge to 200 short of the container's right edge, and the
    // height is then wrapped to that width.
    titre->SetWidth(Conteneur.Gauche() + Conteneur.Width() - titre->Gauche() - 200);
    titre->SetHeight(titre->FixeLargeur(titre->Width()));
    const qint32 h1 = titre->Height();
    const qint32 pas = PasY1(Conteneur.Parent());
    // The move is the number of full steps in the difference plus one. With a step of 400, a title
    // that grows by 450 moves the rest by 800.
    qint32 d = 0;
    if (h1 < h0)
        d = -((h0 - h1) / pas + 1) * pas;
    else if (h1 > h0)
        d = ((h1 - h0) / pas + 1) * pas;
    if (d == 0)
        return true;
    // Starts at 1 because the title keeps its top. The bottom is then changed directly in FPlace,
    // without going through a setter that could resize the children.
    for (qsizetype i = 1; i < Fils.size(); ++i)
        Fils.at(i)->SetHaut(Fils.at(i)->Haut() + d);
    Conteneur.FPlace.Bottom += d;
    return true;
}

// Writes the base data, the child count, then each child. Derived classes add their own fields
// after this, and Chargement must read in the same order.
void TOMR_AFils::Sauvegarde(TStream& S)
{
    TCustomOMR_QOMB::Sauvegarde(S);
    StreamWriteInt32(S, qint32(FFils.size()));
    for (TCustomOMR* f : std::as_const(FFils))
        f->Savetostream(S);
}

void TOMR_AFils::Chargement(TStream& S)
{
    TCustomOMR_QOMB::Chargement(S);
    // An object made by name has already been through Init and may hold default children, such as
    // the box and text of an answer. They must go before the stored ones are added.
    LibereFils();
    qint32 n = 0;
    omr1::LitEntier(S, n);
    // The loop also stops at the end of the stream, so a count that is too large does not create
    // children without data.
    for (qint32 i = 0; i < n && S.Remaining() > 0; ++i) {
        QString nom;
        StreamReadShortStr(S, nom);
        // The container reads the class name itself to know what to create; the child then reads
        // the rest. It stays in the unique_ptr until loaded, so it is freed if loading throws.
        std::unique_ptr<TCustomOMR> fils = CreeOMRParNom(nom, FParent, {QString()});
        if (!fils) {
            // Kept whole rather than failing the page: nothing stored is lost.
            auto conserve = CreeOMR<TOMR_EnregistrementConserve>(FParent, {QString()});
            conserve->SetNomClasse(nom);
            fils = std::move(conserve);
        }
        fils->LoadFromstream(S);
        AjouteFils(fils.release());
    }
}

// ---- TOMR_Reponse

void TOMR_Reponse::Init(TCustomPage* Page, const QStringList& Chaines)
{
    // Child 0 is the box and child 1 the text; Case, TheText and the size setters count on this
    // order.
    TOMR_AFils::Init(Page, Chaines);
    auto c = CreeOMR<TOMR_RectAUR>(Page);
    TOMR_RectAUR* boite = c.get();
    AjouteFils(c.release());
    QStringList chaines = Chaines;
    // The width given is for the whole answer, so the text gets what the box leaves: 5000 with a
    // box of 400 leaves 4600.
    if (chaines.size() > 1)
        chaines[1] = QString::number(omr1::Entier(chaines, 1, 0) - boite->Width());
    auto t = CreeOMR<TOMR_Texte>(Page, chaines);
    t->SetGauche(boite->Droite());
    t->SetHaut(boite->Haut());
    AjouteFils(t.release());
    CalculRect();
    FTransparent = true;
}

// Null when child 0 is missing or is not a box, which can happen after loading.
TOMR_RectAUR* TOMR_Reponse::Case() const
{
    return dynamic_cast<TOMR_RectAUR*>(GetFils(0));
}

QString TOMR_Reponse::TheText() const
{
    const TCustomOMR* t = GetFils(1);
    return t != nullptr ? t->TheText() : QString();
}

// The text takes the whole change and the box keeps its size. The difference uses the old
// Height(), so the base call comes last; SetWidth works alike.
void TOMR_Reponse::SetHeight(qint32 Value)
{
    if (TCustomOMR* t = GetFils(1))
        t->SetHeight(t->Height() + Value - Height());
    TOMR_AFils::SetHeight(Value);
}

void TOMR_Reponse::SetWidth(qint32 Value)
{
    if (TCustomOMR* t = GetFils(1))
        t->SetWidth(t->Width() + Value - Width());
    TOMR_AFils::SetWidth(Value);
}

// ---- TOMR_Question

void TOMR_Question::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TOMR_AFils::Init(Page, Chaines);
    NbDeReponses = 1;
    FTransparent = true;
    // Without at least one answer, only an empty title is made, so that child 0 still exists.
    if (Chaines.size() < 3) {
        AjouteFils(CreeOMR<TOMR_Texte>(Page, AvecPolice(QString(), 0, PoliceTitresOMR1())).release());
        CalculRect();
        return;
    }
    const qint32 largeur = omr1::Entier(Chaines, 0, 0);
    AjouteFils(CreeOMR<TOMR_Texte>(Page, AvecPolice(Chaines.at(1), largeur, PoliceTitresOMR1())).release());
    const qint32 pas = PasY1(Page);
    // Each answer goes down by whole rows until it clears the one before. From a top of 100 with a
    // step of 400, a previous bottom of 1000 is passed at 1300. SetHaut moves the answer's box and
    // text together.
    for (qsizetype i = 2; i < Chaines.size(); ++i) {
        auto r = CreeOMR<TOMR_Reponse>(Page, AvecPolice(Chaines.at(i), largeur, PoliceReponsesOMR1()));
        const qint32 basPrecedent = FFils.last()->Bas();
        while (r->Haut() < basPrecedent)
            r->SetHaut(r->Haut() + pas);
        AjouteFils(r.release());
    }
    CalculRect();
}

QString TOMR_Question::TheText() const
{
    const TCustomOMR* t = GetFils(0);
    return t != nullptr ? t->TheText() : QString();
}

// Skips child 0, the title.
QStringList TOMR_Question::LesReponses() const
{
    QStringList l;
    for (qsizetype i = 1; i < FFils.size(); ++i)
        l.append(FFils.at(i)->TheText());
    return l;
}

void TOMR_Question::Sauvegarde(TStream& S)
{
    TOMR_AFils::Sauvegarde(S);
    StreamWriteInt32(S, NbDeReponses);
}

// NbDeReponses follows the children in the stream, as Sauvegarde wrote it.
void TOMR_Question::Chargement(TStream& S)
{
    TOMR_AFils::Chargement(S);
    omr1::LitEntier(S, NbDeReponses);
}

// Describes the smallest grid that holds all the boxes, then a pattern with one character per
// cell. Children that are not answers, or that have no box, are left out and use up no code.
// Without any box the result is empty.
QString TOMR_Question::DonneAUR1()
{
    QList<QPoint> cases;
    for (qsizetype i = 1; i < FFils.size(); ++i)
        if (auto* r = dynamic_cast<TOMR_Reponse*>(FFils.at(i)); r != nullptr && r->Case() != nullptr)
            cases.append(QPoint(r->Case()->DonneAURX(), r->Case()->DonneAURY()));
    if (cases.isEmpty())
        return QString();
    // On a recto the first column is the one with the highest x, otherwise the one with the
    // lowest. No page counts as recto.
    const bool recto = FParent == nullptr || FParent->recto;
    qint32 xf = cases.first().x(), xl = xf, y0 = cases.first().y(), y1 = y0;
    for (const QPoint& p : std::as_const(cases)) {
        xf = recto ? qMax(xf, p.x()) : qMin(xf, p.x());
        xl = recto ? qMin(xl, p.x()) : qMax(xl, p.x());
        y0 = qMin(y0, p.y());
        y1 = qMax(y1, p.y());
    }
    const qint32 nc = qAbs(xf - xl) + 1;
    const qint32 nr = y1 - y0 + 1;
    const QString ligne = QStringLiteral("%1 %2 %3 1 @ FF VER RIGHT 0 0 %4 %5 1")
                              .arg(y0)
                              .arg(xf)
                              .arg(nc)
                              .arg(NbDeReponses)
                              .arg(nr);
    // The pattern runs down each column in turn. On a recto, boxes at (10,5), (10,6) and (8,5)
    // give 3 columns of 2 rows; they land at 0, 1 and 4, so the pattern is "12**3*".
    QString motif(nc * nr, QLatin1Char('*'));
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const qint32 pos = qAbs(xf - cases.at(i).x()) * nr + (cases.at(i).y() - y0);
        if (pos >= 0 && pos < motif.size())
            motif[pos] = CodeReponse(i);
    }
    return FormeConstructeurs({ligne}, motif);
}

void TOMR_Question_QOMB::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TOMR_Question::Init(Page, Chaines);
    // The title cannot be moved on its own, while the question as a whole can.
    if (TCustomOMR* titre = GetFils(0))
        titre->SetCanDeplace(false);
    SetCanDeplace(true);
}

// ---- TOMR_Tableau

void TOMR_Tableau::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TOMR_AFils::Init(Page, Chaines);
    NbDeReponses = 1;
    // With fewer than three strings the table gets no children and keeps its rectangle.
    if (Chaines.size() < 3)
        return;
    const qint32 W = omr1::Entier(Chaines, 0, 0);
    NbCol = omr1::Entier(Chaines, 2, 1);
    NbRep = omr1::Entier(Chaines, 3, 0);
    const qint32 incX = PasX1(Page);
    const qint32 incY = PasY1(Page);
    const qint32 gMini = Page != nullptr ? Page->GaucheMini() : 0;
    const qint32 hMini = Page != nullptr ? Page->HautMini() : 0;
    auto titre = CreeOMR<TOMR_Texte>(Page, AvecPolice(Chaines.at(1), W, PoliceTitresOMR1()));
    const qint32 hautEntetes = titre->Bas() + 100;
    AjouteFils(titre.release());
    // Left start of the first header, stepped back from the total width so that the last header
    // ends near it. With W 10000, a step of 500, NbCol 2, NbRep 3 and a left margin of 0: 9000 +
    // 250 - 2000 - 10 = 7240. The headers then start at 7290, 8290 and 9290.
    qint32 E = qint32(std::nearbyint(double(W - incX * NbCol - gMini) / incX)) * incX + gMini +
               (incX / 2) * (NbCol - 1) - incX * NbCol * (NbRep - 1) - 10;
    qint32 basEntetes = hautEntetes;
    for (qint32 i = 0; i < NbRep; ++i) {
        // A missing header still gets an empty text, so children 1 to NbRep are the headers and
        // the rows start at NbRep + 1.
        const QString texte = 4 + i < Chaines.size() ? Chaines.at(4 + i) : QString();
        auto e = CreeOMR<TOMR_Texte>(Page, AvecPolice(texte, incX * NbCol - 100, PoliceEntetesOMR1()));
        e->SetGrilleH(true);
        e->SetHaut(hautEntetes);
        e->SetGauche(E + 50);
        E += incX * NbCol;
        basEntetes = qMax(basEntetes, e->Bas());
        AjouteFils(e.release());
    }
    // E now stands just past the last header, so the row texts also run under the headers.
    const qint32 largeurLignes = E - gMini;
    qint32 haut = basEntetes + 100;
    // Rounds up to the next row of the grid that starts at hMini. With hMini 100 and a step of
    // 400, 1300 stays and 1301 becomes 1700.
    haut = hMini + incY * qint32(double(haut - hMini) / incY + 0.99999);
    for (qsizetype i = 4 + NbRep; i < Chaines.size(); ++i) {
        auto l = CreeOMR<TOMR_Texte>(Page, AvecPolice(Chaines.at(i), largeurLignes, PoliceReponsesOMR1()));
        l->SetGrilleV(true);
        l->SetHaut(haut);
        // A row that wraps over several lines pushes the next one down by as many steps as it
        // needs.
        while (haut < l->Bas())
            haut += incY;
        AjouteFils(l.release());
    }
    CalculRect();
    FTransparent = true;
}

void TOMR_Tableau_QOMB::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TOMR_Tableau::Init(Page, Chaines);
    // Neither the parts nor the table itself can be moved.
    for (TCustomOMR* f : std::as_const(FFils))
        f->SetCanDeplace(false);
    SetCanDeplace(false);
}

QString TOMR_Tableau::TheText() const
{
    const TCustomOMR* t = GetFils(0);
    return t != nullptr ? t->TheText() : QString();
}

QStringList TOMR_Tableau::LesReponses() const
{
    QStringList l;
    for (qint32 i = 1; i <= NbRep && i < FFils.size(); ++i)
        l.append(FFils.at(i)->TheText());
    return l;
}

QStringList TOMR_Tableau::LesQuestions() const
{
    QStringList l;
    for (qsizetype i = NbRep + 1; i < FFils.size(); ++i)
        l.append(FFils.at(i)->TheText());
    return l;
}

void TOMR_Tableau::ClearQuestion()
{
    // Keeps the font of the last row before deleting it, so that MetQuestion can give it to the
    // first new row.
    if (FFils.size() > NbRep + 1) {
        if (auto* t = dynamic_cast<TOMR_Texte*>(FFils.last())) {
            NomPol = t->NomPol;
            TaillePol = t->TaillePol;
            StylePol = t->StylePol;
            CoulPol = t->CoulPol;
        }
    }
    // Removes only the rows, from the end; the title and headers stay. The rectangle is not
    // recomputed here but at the next MetQuestion.
    while (FFils.size() > NbRep + 1)
        delete FFils.takeLast();
}

// Adds one row under the last one, or under the lowest header when there are no rows yet. Without
// a header it does nothing.
void TOMR_Tableau::MetQuestion(const QString& S)
{
    TCustomOMR* premier = GetFils(1);
    if (premier == nullptr)
        return;
    // The text fills the space between the table's left edge and the first header.
    const qint32 largeur = premier->Gauche() - Gauche();
    // This box is never added to the table. It only serves to find a height on the grid, which the
    // new text then takes.
    auto boite = CreeOMR<TOMR_RectAUR>(FParent);
    const bool avecLignes = FFils.size() > NbRep + 1;
    QStringList police{NomPol, QString::number(TaillePol), QString::number(StylePol),
                       QString::number(qint32(CoulPol))};
    qint32 gauche = Gauche();
    if (avecLignes) {
        auto* derniere = FFils.last();
        boite->SetHaut(derniere->Bas());
        // Snapping may leave the box level with the previous bottom or above it; one more step
        // then takes it below.
        if (derniere->Bas() >= boite->Haut())
            boite->SetHaut(boite->Haut() + PasY1(FParent));
        gauche = derniere->Gauche();
        if (auto* t = dynamic_cast<TOMR_Texte*>(derniere))
            police = QStringList{t->NomPol, QString::number(t->TaillePol), QString::number(t->StylePol),
                                 QString::number(qint32(t->CoulPol))};
    } else {
        qint32 bas = 0;
        for (qint32 i = 1; i <= NbRep && i < FFils.size(); ++i)
            bas = qMax(bas, FFils.at(i)->Bas());
        boite->SetHaut(bas);
        if (bas >= boite->Haut())
            boite->SetHaut(boite->Haut() + PasY1(FParent));
    }
    auto l = CreeOMR<TOMR_Texte>(FParent, AvecPolice(S, largeur, police));
    l->SetGauche(gauche);
    l->SetGrilleV(true);
    l->SetHaut(boite->Haut());
    AjouteFils(l.release());
    CalculRect();
}

// Centres the box in a header that spans NbCol steps. The 50 taken off is the offset Init gave the
// header. With a step of 500 and NbCol 2, a header at 7290 asks for 7490, before the box snaps.
void TOMR_Tableau::PlaceCase(TOMR_RectAUR& Case, const TCustomOMR& Entete, const TCustomOMR& Ligne) const
{
    Case.SetGauche(Entete.Gauche() + (PasX1(FParent) / 2) * (NbCol - 1) - 50);
    Case.SetHaut(Ligne.Haut());
}

void TOMR_Tableau::Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY)
{
    TOMR_AFils::Paint(PPP, Cv, PlusX, PlusY);
    // The boxes are not children: one temporary box is moved to each crossing of row and header
    // and painted there.
    auto boite = CreeOMR<TOMR_RectAUR>(FParent);
    for (qsizetype r = NbRep + 1; r < FFils.size(); ++r)
        for (qint32 e = 1; e <= NbRep && e < FFils.size(); ++e) {
            PlaceCase(*boite, *FFils.at(e), *FFils.at(r));
            boite->Paint(PPP, Cv, PlusX, PlusY);
        }
}

QString TOMR_Tableau::DonneAUR1()
{
    // Past this test there is at least one row and every header index up to NbRep exists, so the
    // loops below need no check of their own.
    if (NbRep < 1 || FFils.size() <= NbRep + 1)
        return QString();
    const bool recto = FParent == nullptr || FParent->recto;
    auto boite = CreeOMR<TOMR_RectAUR>(FParent);
    QStringList lignes;
    QList<qint32> colonnes;
    qint32 xfPremiere = 0;
    for (qsizetype r = NbRep + 1; r < FFils.size(); ++r) {
        QList<qint32> xs;
        qint32 y = 0;
        for (qint32 e = 1; e <= NbRep; ++e) {
            PlaceCase(*boite, *FFils.at(e), *FFils.at(r));
            xs.append(boite->DonneAURX());
            y = boite->DonneAURY();
        }
        qint32 xf = xs.first();
        for (qint32 x : std::as_const(xs))
            xf = recto ? qMax(xf, x) : qMin(xf, x);
        // Only the first row's columns shape the pattern, which all the rows share.
        if (colonnes.isEmpty()) {
            colonnes = xs;
            xfPremiere = xf;
        }
        lignes.append(QStringLiteral("%1 %2 1 1 @ FF HOR RIGHT 0 0 %3 0 1").arg(y).arg(xf).arg(NbDeReponses));
    }
    qint32 xl = colonnes.first();
    for (qint32 x : std::as_const(colonnes))
        xl = recto ? qMin(xl, x) : qMax(xl, x);
    // On a recto, columns at 5, 8 and 11 give a width of 7 counted from 11 down, and the pattern
    // "3**2**1".
    const qint32 n = recto ? xfPremiere - xl + 1 : xl - xfPremiere + 1;
    QString motif(qMax(0, n), QLatin1Char('*'));
    for (qsizetype i = 0; i < colonnes.size(); ++i) {
        const qint32 pos = (recto ? xfPremiere - colonnes.at(i) : colonnes.at(i) - xfPremiere);
        if (pos >= 0 && pos < motif.size())
            motif[pos] = CodeReponse(i);
    }
    return FormeConstructeurs(lignes, motif);
}

void TOMR_Tableau::Sauvegarde(TStream& S)
{
    TOMR_AFils::Sauvegarde(S);
    StreamWriteInt32(S, NbCol);
    StreamWriteInt32(S, NbRep);
    StreamWriteInt32(S, NbDeReponses);
}

// The three numbers come after the children, in the order Sauvegarde writes them. NbRep must match
// the stored children, since it separates headers from rows.
void TOMR_Tableau::Chargement(TStream& S)
{
    TOMR_AFils::Chargement(S);
    omr1::LitEntier(S, NbCol);
    omr1::LitEntier(S, NbRep);
    omr1::LitEntier(S, NbDeReponses);
}

// ---- TOMR_EnteteQOMB

void TOMR_EnteteQOMB::Init(TCustomPage* Page, const QStringList& Chaines)
{
    TOMR_AFils::Init(Page, Chaines);
    // Too few strings for a pair: one empty text is made, or two when exactly two strings came.
    if (Chaines.size() < 3) {
        AjouteFils(CreeOMR<TOMR_Texte>(Page, {QString()}).release());
        if (Chaines.size() == 2)
            AjouteFils(CreeOMR<TOMR_Texte>(Page, {QString()}).release());
    } else {
        FTailleH = omr1::Entier(Chaines, 0, 0);
        const qint32 pas = PasY1(Page);
        // Strings are taken in pairs, so a last text without its font is ignored. The font is
        // parsed, then split into the separate strings a text takes.
        for (qsizetype i = 1; i + 1 < Chaines.size(); i += 2) {
            TFont police;
            TexteVersPolice(police, Chaines.at(i + 1));
            auto t = CreeOMR<TOMR_Texte>(Page, {Chaines.at(i), QString::number(FTailleH), police.Name(),
                                                QString::number(police.Size()),
                                                QString::number(police.Style().toInt()),
                                                QString::number(qint32(police.Color()))});
            if (!FFils.isEmpty()) {
                const qint32 bas = FFils.last()->Bas();
                // Each text goes down by whole rows until it is clear of the one above.
                while (t->Haut() < bas)
                    t->SetHaut(t->Haut() + pas);
            }
            AjouteFils(t.release());
        }
    }
    CalculRect();
    FTransparent = true;
}

void TOMR_EnteteQOMB::SetTailleH(qint32 Value)
{
    FTailleH = Value;
    // The wrapped heights are asked and, as in the first generation, not used.
    for (const TCustomOMR* f : std::as_const(FFils))
        if (const auto* t = dynamic_cast<const TOMR_Texte*>(f))
            (void)t->FixeLargeur(Value);
}

// Must run before pages are loaded: a child whose class cannot be made by name is loaded as a kept
// record instead of a working object.
void RegisterPaperOMR1Classes()
{
    RegisterOMR<TOMR_RectAUR>();
    RegisterOMR<TOMR_Texte>();
    RegisterOMR<TOMR_Reponse>();
    RegisterOMR<TOMR_Question>();
    RegisterOMR<TOMR_Tableau>();
    RegisterOMR<TOMR_Question_QOMB>();
    RegisterOMR<TOMR_Tableau_QOMB>();
    RegisterOMR<TOMR_Ligne>();
    RegisterOMR<TOMR_Image>();
    RegisterOMR<TOMR_EnteteQOMB>();
}
