/*
 * Stores the print settings of a choice question and builds its drawing. The answers are first
 * turned into printable texts, with score, jump and number added on demand; these go with the
 * settings into a list of strings read by position, from which the question drawing is
 * initialised. A ranked question is then measured, and refused by an exception if its boxes are
 * too wide. Changes made through the setters are flagged, and loading or saving clears the
 * modified flag.
 */
#include "paper/drawings/tpropappliomrquali.h"

#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "paper/drawings/pagedessin.h"
#include "paper/drawings/tomr_ggroupereponse.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtableau.h"
#include "paper/layout/fichierslecteur.h"
#include "paper/layout/lignesaur.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tdvreponse.h"
#include "survey/questions/tdvquali.h"

namespace {

QString QualiDrapeau(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// Fewer than four bytes cannot hold an integer: the stream is moved to its end so that the fields
// after this one find nothing to read, rather than taking the stray bytes for their own. The
// caller's variable keeps its value.
bool QualiLitInt(TStream& S, qint32& v)
{
    if (S.Remaining() < 4) {
        S.Seek(0, TSeekOrigin::soEnd);
        return false;
    }
    v = StreamReadInt32(S);
    return true;
}

bool QualiLitBool(TStream& S, bool& v)
{
    if (S.Remaining() < 1)
        return false;
    v = StreamReadBool(S);
    return true;
}

// The four bytes asked for are the least a string can start with; below that the rest is skipped,
// as for an integer.
bool QualiLitAnsi(TStream& S, QString& v)
{
    if (S.Remaining() < 4) {
        S.Seek(0, TSeekOrigin::soEnd);
        return false;
    }
    StreamReadAnsiStr(S, v);
    return true;
}

// A ranked question takes one column of boxes per rank, as many as data
// entry takes answers. Ranks that cannot stand in the width the layout
// leaves the question (its column of a section, else the page's printable
// width) would print over the next drawing or off the reader's columns:
// the question is refused, named, rather than drawn with fewer ranks.
void VerifieRangsDansLargeur(const TOMR_GQuestion& Question, const TCustomPage* Page, qint32 LgMax)
{
    // Only a question with an ordered table has ranks to check; any other passes.
    const TOMR_GGroupeReponse* groupe = Question.Groupe();
    const TOMR_GTableau* tableau = groupe != nullptr ? groupe->TableauOrdonne() : nullptr;
    if (tableau == nullptr || Page == nullptr)
        return;
    const qint32 gauche = Question.Gauche();
    // A positive LgMax is the width granted. Otherwise it is what remains between the question's
    // left edge and the right margin of the page.
    const qint32 largeur = LgMax > 0 ? LgMax : Page->TailleHorizontalReel() - MargeDroitePage(Page) - gauche;
    // Starting from the left edge gives a width of 0 when no box is found. The furthest right edge
    // over all rows is kept, and missing boxes are skipped.
    qint32 droite = gauche;
    for (qint32 r = 1; r <= tableau->NbQuest; ++r)
        for (qint32 c = 1; c <= tableau->NbRep; ++c)
            if (const TOMR_GRectAUR* b = tableau->Case(r, c))
                droite = qMax(droite, b->Droite());
    // With a left edge at 100, a last box ending at 720 and an LgMax of 600, the ranks need 620
    // and the question is refused; ending at 700 they just fit.
    if (droite - gauche > largeur)
        throw Exception(QStringLiteral("La question %1 : ses %2 rangs ne tiennent pas dans la largeur que la "
                                       "mise en page lui laisse.")
                            .arg(NomQuestionMessage(&Question))
                            .arg(tableau->NbRep));
}

} // namespace

void TPropAppliOMRQuali::Init()
{
    TPropAppliOMRBase::Init();
    Horizontal = false;
    FNbCol = 1;
    FAlignementCol = 1;
    FDispositionReponses = 2;
    FOrdonnee = false;
    FSensColGaucheDroite = true;
    FPositionLibelle = TOMR_PositionLibelle::plHaut;
    TitreEnrichissement.clear();
    NumeroteReponse = false;
}

void TPropAppliOMRQuali::LoadStream(TStream& block)
{
    TPropAppliOMRBase::LoadStream(block);
    TMemoryStream n;
    // The results of the reading helpers are ignored on purpose of the layout: a field that is
    // absent keeps its value, and so do those after it.
    if (LitNiveau(block, n)) {
        quint8 o = 0;
        QualiLitInt(n, FNbCol);
        QualiLitInt(n, FAlignementCol);
        QualiLitInt(n, FDispositionReponses);
        QualiLitBool(n, FOrdonnee);
        QualiLitAnsi(n, FDefaut);
        QualiLitBool(n, FSensColGaucheDroite);
        if (n.Remaining() >= 1) {
            o = StreamReadByte(n);
            // An unknown position is dropped and the current one kept, but its byte is consumed,
            // so the next fields stay aligned.
            if (o <= quint8(TOMR_PositionLibelle::plDroite))
                FPositionLibelle = TOMR_PositionLibelle(o);
        }
        QualiLitBool(n, Horizontal);
        QualiLitAnsi(n, TitreEnrichissement);
        QualiLitBool(n, NumeroteReponse);
        GardeFluxTampon(n, QStringLiteral("TPropAppliOMRQuali"));
    }
    // Reached with or without a level: a set just loaded counts as unmodified.
    SetModified(false);
}

void TPropAppliOMRQuali::SaveStream(TStream& block)
{
    TPropAppliOMRBase::SaveStream(block);
    TMemoryStream n;
    // Same order and widths as in LoadStream, which has no field names to go by; a new field can
    // only be added after the last one.
    StreamWriteInt32(n, FNbCol);
    StreamWriteInt32(n, FAlignementCol);
    StreamWriteInt32(n, FDispositionReponses);
    StreamWriteBool(n, FOrdonnee);
    StreamWriteAnsiStr(n, FDefaut);
    StreamWriteBool(n, FSensColGaucheDroite);
    StreamWriteByte(n, quint8(FPositionLibelle));
    StreamWriteBool(n, Horizontal);
    StreamWriteAnsiStr(n, TitreEnrichissement);
    StreamWriteBool(n, NumeroteReponse);
    RestitueFluxTampon(n, QStringLiteral("TPropAppliOMRQuali"));
    FermeNiveau(block, n);
    SetModified(false);
}

void TPropAppliOMRQuali::Assign(const TPropAppli& Source)
{
    TPropAppliOMRBase::Assign(Source);
    const auto* s = dynamic_cast<const TPropAppliOMRQuali*>(&Source);
    if (s == nullptr || s == this)
        return;
    FSensColGaucheDroite = s->FSensColGaucheDroite;
    FOrdonnee = s->FOrdonnee;
    FDispositionReponses = s->FDispositionReponses;
    FAlignementCol = s->FAlignementCol;
    FNbCol = s->FNbCol;
    FDefaut = s->FDefaut;
    FPositionLibelle = s->FPositionLibelle;
    Horizontal = s->Horizontal;
    TitreEnrichissement = s->TitreEnrichissement;
    NumeroteReponse = s->NumeroteReponse;
}

// Like the setters that follow, it raises the modified flag only on a real change, so setting the
// same value again does not mark the set.
void TPropAppliOMRQuali::SetSensColGaucheDroite(bool Value)
{
    if (Value != FSensColGaucheDroite) {
        FSensColGaucheDroite = Value;
        SetModified(true);
    }
}

void TPropAppliOMRQuali::SetOrdonnee(bool Value)
{
    if (Value != FOrdonnee) {
        FOrdonnee = Value;
        SetModified(true);
    }
}

void TPropAppliOMRQuali::SetDispositionReponses(qint32 Value)
{
    if (Value != FDispositionReponses) {
        FDispositionReponses = Value;
        SetModified(true);
    }
}

void TPropAppliOMRQuali::SetAlignementDesColonnes(qint32 Value)
{
    if (Value != FAlignementCol) {
        FAlignementCol = Value;
        SetModified(true);
    }
}

void TPropAppliOMRQuali::SetNombreDeColonnes(qint32 Value)
{
    if (Value != FNbCol) {
        FNbCol = Value;
        SetModified(true);
    }
}

void TPropAppliOMRQuali::SetPositionLibelle(TOMR_PositionLibelle Value)
{
    if (Value != FPositionLibelle) {
        FPositionLibelle = Value;
        SetModified(true);
    }
}

// A new default raises its own flag, ValeurDefautModified, and not the general one.
void TPropAppliOMRQuali::SetDefaut(const QString& Value)
{
    if (Value != FDefaut) {
        FDefaut = Value;
        ValeurDefautModified = true;
    }
}

QStringList TPropAppliOMRQuali::GetReponsesTraduites(bool Renvois)
{
    QStringList res;
    auto* e = dynamic_cast<TDVQuali*>(ObjetDV());
    if (e == nullptr)
        return res;
    // The last child is left out, and qMax keeps the count at 0 for a question without children.
    // ConstruitChaineInitDessin computes the same count, and the two must agree.
    const qint32 n = qMax(0, e->Count() - 1);
    const auto* document = dynamic_cast<const TLDVNode*>(e->Owner());
    for (qint32 i = 0; i < n; ++i) {
        const TObjetDV* r = e->Fils(i);
        QString texte = r->Libelle();
        if (AfficherScore && r->Score() != 0)
            texte += QStringLiteral(" (Score : %1)").arg(FlottantVersTexte(float(r->Score())));
        // Only a positive Branchement is a jump. Without a document to convert it, the raw number
        // is used.
        if (Renvois && AfficherBranchement && r->Branchement() > 0) {
            // The question jumped to by the form's own number.
            const qint32 saut =
                document != nullptr ? document->SautDuDocument(r->Branchement(), e) : r->Branchement();
            // From 2000 up the jump leads to the end of the form, so the end text is printed
            // instead of a target question. A text that already opens with a parenthesis is added
            // as it stands, others are put between parentheses.
            if (saut >= 2000) {
                if (TitreAllerFin.startsWith(QLatin1Char('(')))
                    texte += QStringLiteral(" ") + TitreAllerFin;
                else
                    texte += QStringLiteral(" (") + TitreAllerFin + QStringLiteral(")");
            } else {
                const QString cible = TexteCibleBranchement(e->Owner(), saut);
                if (TitreAllerA.startsWith(QLatin1Char('(')))
                    texte += QStringLiteral(" ") + TitreAllerA + QStringLiteral(" ") + cible;
                else
                    texte += QStringLiteral(" (") + TitreAllerA + QStringLiteral(" ") + cible +
                             QStringLiteral(")");
            }
        }
        // Done last so that the number stands before the whole text, counted from 1: the third
        // answer "Oui" becomes "3 - Oui".
        if (NumeroteReponse)
            texte = QString::number(i + 1) + QStringLiteral(" - ") + texte;
        res.append(texte);
    }
    return res;
}

QStringList TPropAppliOMRQuali::ConstruitChaineInitDessin(qint32 LgMax)
{
    QStringList l;
    auto* e = dynamic_cast<TDVQuali*>(ObjetDV());
    if (e == nullptr)
        return l;
    const qint32 n = qMax(0, e->Count() - 1);
    // The count goes before the answers because it tells where they stop. With three answers they
    // take positions 3 to 5, counted from 0, and the number of columns comes at 6. The orientation
    // is inverted: "0" stands for horizontal.
    l << QString::number(LgMax) << e->Libelle() << QString::number(n) << GetReponsesTraduites()
      << QString::number(FNbCol) << (Horizontal ? QStringLiteral("0") : QStringLiteral("1"))
      << QString::number(FDispositionReponses) << QStringLiteral("0");
    AjoutePolice(l);
    // The marks the reader takes, as many as data entry takes answers.
    l << QString::number(e->NbReponsesQuali()) << QualiDrapeau(FOrdonnee);
    l << PoliceRubriques().Name() << QString::number(PoliceRubriques().Size())
      << QString::number(PoliceRubriques().Style().toInt())
      << QString::number(qint32(PoliceRubriques().Color()));
    l << FDefaut;
    // One flag per answer, in the order of the texts above; a child that is not a TDVReponse
    // counts as not answered.
    for (qint32 i = 0; i < n; ++i) {
        const auto* r = dynamic_cast<const TDVReponse*>(e->Fils(i));
        l << QualiDrapeau(r != nullptr && r->Repondu());
    }
    l << QualiDrapeau(FSensColGaucheDroite) << QString::number(qint32(FPositionLibelle))
      << QualiDrapeau(e->Enrichissable()) << TitreEnrichissement;
    // From here the list has optional blocks: "1" is followed by the block's strings, "0" stands
    // alone. The positions after them therefore depend on the flags, and a block must never be
    // left without its flag.
    if (AfficherType)
        l << QStringLiteral("1") << QStringLiteral("Question qualitative");
    else
        l << QStringLiteral("0");
    if (AfficherCorrige)
        l << QStringLiteral("1") << e->Corrige.Text();
    else
        l << QStringLiteral("0");
    if (AfficherRempAuto)
        l << QStringLiteral("1") << e->FichierRemplissage() << QStringLiteral("Question index : 0")
          << QStringLiteral("Champ index : 0");
    else
        l << QStringLiteral("0");
    l << QStringLiteral("0") << QString() << QString() << QString::number(LargeurTitre);
    return l;
}

TOMR_GCustom* TPropAppliOMRQuali::ConstruitDessin(TCustomPage* Page, qint32 LgMax)
{
    // The drawing is built once; later calls return it without measuring its ranks again, even for
    // another LgMax.
    if (TOMR_GCustom* d = ObjetDessin())
        return d;
    const QStringList chaines = ConstruitChaineInitDessin(LgMax);
    auto question = std::make_unique<TOMR_GQuestion>();
    question->InitObjets();
    question->SetObjSaisie(ObjetDV());
    SetObjetDessin(question.get());
    question->CallInit(Page, chaines);
    question->FinCreation();
    // The boxes are measured at their final places, so this comes after CallInit and FinCreation.
    // Ownership is released only once the check has passed.
    VerifieRangsDansLargeur(*question, Page, LgMax);
    TOMR_GQuestion* d = question.release();
    AjouteTextesAnnexes(d);
    return d;
}

void TPropAppliOMRQuali::TraduireItemQuali()
{
    TOMR_GCustom* d = ObjetDessin();
    TObjetDV* e = ObjetDV();
    if (d == nullptr || e == nullptr)
        return;
    // The title comes first, then the labels of the children in order, bare of the score, jump and
    // number that GetReponsesTraduites adds. Nothing is done while no drawing exists.
    QStringList l{e->Libelle()};
    for (qint32 i = 0; i < e->Count(); ++i)
        l << e->Fils(i)->Libelle();
    d->Traduire(l);
}
