/*
 * Keeps an element's paper-form settings, reads and writes them as a length-prefixed block, and
 * hands out the element's drawing for a page. A loaded drawing record waits in FObjetDessinMemoire
 * until GetDessin applies it to a newly built drawing, or until SaveStream writes it back
 * unchanged. The drawing itself is only watched through a life token, so callers go through
 * ObjetDessin() and not the raw pointer. LoadStream and SaveStream must handle the fields in the
 * same order, since nothing in the block names them.
 */
#include "paper/layout/tpropappliomr.h"

#include "base/fontfunctions.h"
#include "base/streamio.h"
#include "paper/layout/iannexesdessin.h"
#include "paper/layout/tcustompage.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/tomr_gcustom.h"
#include "paper/layout/toptiondocomr.h"
#include "platform/exception.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tpropobj.h"

namespace {

// A level of the set's block: its length, read only while bytes remain,
// then exactly that many bytes; false for an absent or empty level.
bool PropOMRLitNiveau(TStream& Bloc, TMemoryStream& Niveau)
{
    // Too few bytes for a length: the stream is left where it was.
    if (Bloc.Remaining() < 4)
        return false;
    const qint32 n = StreamReadInt32(Bloc);
    // A positive length with nothing behind it counts as absent, while one with too few bytes is
    // an error: a length of 20 at the very end gives false, but 20 followed by 12 bytes throws.
    if (n <= 0 || Bloc.Remaining() <= 0)
        return false;
    if (n > Bloc.Remaining())
        throw EReadError(SReadError);
    QByteArray octets(n, '\0');
    Bloc.ReadBuffer(octets.data(), n);
    Niveau.Clear();
    Niveau.WriteBuffer(octets.constData(), n);
    // Writing left the position at the end; the caller reads from the start.
    Niveau.SetPosition(0);
    return true;
}

void PropOMRFermeNiveau(TStream& Bloc, const TMemoryStream& Niveau)
{
    // A level of 10 bytes takes 14 in the block. An empty one is just a zero length, which
    // PropOMRLitNiveau reports as false.
    StreamWriteInt32(Bloc, qint32(Niveau.Size()));
    Bloc.WriteBuffer(Niveau.Memory(), Niveau.Size());
}

bool PropOMRLitBool(TStream& S, bool& Valeur)
{
    if (S.Remaining() < 1)
        return false;
    Valeur = StreamReadBool(S);
    return true;
}

bool PropOMRLitInt(TStream& S, qint32& Valeur)
{
    // Skipping a leftover of one to three bytes makes the following reads find nothing too.
    // Otherwise a later PropOMRLitBool would take those bytes as flags.
    if (S.Remaining() < 4) {
        S.Seek(0, TSeekOrigin::soEnd);
        return false;
    }
    Valeur = StreamReadInt32(S);
    return true;
}

bool PropOMRLitAnsi(TStream& S, QString& Valeur)
{
    // Same rule as in PropOMRLitInt: a tail too short for the length ends the reading, and Valeur
    // keeps what it had.
    if (S.Remaining() < 4) {
        S.Seek(0, TSeekOrigin::soEnd);
        return false;
    }
    StreamReadAnsiStr(S, Valeur);
    return true;
}

void PropOMRLitPolice(TStream& S, TFont& Police)
{
    // When no text is left, the font stays as the caller had it.
    QString texte;
    if (PropOMRLitAnsi(S, texte))
        TexteVersPolice(Police, texte);
}

void PropOMRAjoutePolice(QStringList& Liste, const TFont* Police)
{
    // A missing font is described by a default one, so four entries are added in either case and
    // the later fonts keep their place in the list.
    const TFont defaut;
    const TFont& p = Police != nullptr ? *Police : defaut;
    Liste << p.Name() << QString::number(p.Size()) << QString::number(p.Style().toInt())
          << QString::number(qint32(p.Color()));
}

} // namespace

// ---- TPropAppliOMR ------------------------------------------------------------------------

bool TPropAppliOMR::LitNiveau(TStream& Bloc, TMemoryStream& Niveau)
{
    return PropOMRLitNiveau(Bloc, Niveau);
}

void TPropAppliOMR::FermeNiveau(TStream& Bloc, const TMemoryStream& Niveau)
{
    PropOMRFermeNiveau(Bloc, Niveau);
}

TPropAppliOMR::TPropAppliOMR(TPropObj* AParent) : TPropAppli(AParent)
{
    FPoliceColonnes.SetName(QStringLiteral("Arial"));
    FPoliceReponses.SetName(QStringLiteral("Arial"));
    FPoliceRubriques.SetName(QStringLiteral("Arial"));
}

void TPropAppliOMR::Init()
{
    // Dropping the cached element makes ObjetDV() look it up again through the parent.
    FObjetDV = nullptr;
    SetObjetDessin(nullptr);
    if (FObjetDessinMemoire)
        FObjetDessinMemoire->Clear();
    VisibleMEP = true;
    LibellePublipostage.clear();
    NomModele.clear();
    CouleurContour = 0;
    StyleContour = TPenStyle::psSolid;
    CoulFondQuest = 0xFFFFFF;
    CoulFondReps = 0xFFFFFF;
    CoulFQuestStyle = TBrushStyle::bsSolid;
    CoulFRepStyle = TBrushStyle::bsSolid;
    UseCoulFondQuest = UsePoliceQuestions = UseCouleurContour = UsePoliceReponses = UseStyleContour =
        UseCoulFondReps = UseCoulFQuestStyle = UseCoulFRepStyle = UsePoliceColonnes = true;
    UsePosRelative = false;
    PosRelative = QPoint(0, 0);
    MargeDroite = 300;
    MargeGauche = 300;
    LargeurTitre = -1;
    TPropAppli::Init();
}

TOMR_GCustom* TPropAppliOMR::ObjetDessin() const
{
    // The page may free the drawing without telling this set. The token expires with the drawing,
    // so a dangling FObjetDessin is never handed out.
    return FVieDessin.expired() ? nullptr : FObjetDessin;
}

void TPropAppliOMR::SetObjetDessin(TOMR_GCustom* Dessin)
{
    FObjetDessin = Dessin;
    // An empty weak_ptr counts as expired, so ObjetDessin() answers null after a null drawing is
    // set.
    FVieDessin = Dessin != nullptr ? Dessin->Vie() : std::weak_ptr<const char>();
}

void TPropAppliOMR::ClearDessin()
{
    SetObjetDessin(nullptr);
}

void TPropAppliOMR::EffaceDessinMemoire()
{
    if (FObjetDessinMemoire)
        FObjetDessinMemoire->Clear();
}

QByteArray TPropAppliOMR::DessinMemoire() const
{
    return FObjetDessinMemoire ? FObjetDessinMemoire->Data() : QByteArray();
}

TObjetDV* TPropAppliOMR::ObjetDV()
{
    // Only a found element is cached; while there is no parent, each call tries again.
    if (FObjetDV == nullptr && Parent() != nullptr)
        FObjetDV = Parent()->Parent();
    return FObjetDV;
}

TFont* TPropAppliOMR::PoliceQuestions()
{
    TObjetDV* e = ObjetDV();
    return e != nullptr ? e->Font.get() : nullptr;
}

void TPropAppliOMR::SetPoliceRubriques(const TFont& Police)
{
    // The set's copy is what gets saved; a drawing that already exists has a font of its own and
    // must be changed as well.
    FPoliceRubriques.Assign(Police);
    if (TOMR_GCustom* d = ObjetDessin())
        if (TFont* f = d->PoliceRubriques())
            f->Assign(Police);
}

TOptionDocOMR* TPropAppliOMR::OptionsDocument()
{
    TObjetDV* e = ObjetDV();
    // A missing element, or an owner that is not a TLDVNode, ends in null here, so callers must
    // expect to get no options.
    auto* doc = e != nullptr ? dynamic_cast<TLDVNode*>(e->Owner()) : nullptr;
    if (doc == nullptr)
        return nullptr;
    if (auto* o = dynamic_cast<TOptionDocOMR*>(doc->ParametresVultar()))
        return o;
    return dynamic_cast<TOptionDocOMR*>(doc->ParametresOMR());
}

TOptionDocOMR* TPropAppliOMR::OptionsMiseEnPage(const TCustomPage* Page)
{
    // Either option document may lay the document out over its own page
    // list; whether the stored drawings come back is that document's
    // setting, not the other's.
    TObjetDV* e = ObjetDV();
    auto* doc = e != nullptr ? dynamic_cast<TLDVNode*>(e->Owner()) : nullptr;
    if (doc != nullptr && Page != nullptr && Page->FOwner != nullptr) {
        auto* vultar = dynamic_cast<TOptionDocOMR*>(doc->ParametresVultar());
        auto* omr = dynamic_cast<TOptionDocOMR*>(doc->ParametresOMR());
        // The page's owner decides: an option document counts only if its page container is that
        // very object.
        const bool parVultar = vultar != nullptr && vultar->ConteneurDesPages == Page->FOwner;
        const bool parOMR = omr != nullptr && omr->ConteneurDesPages == Page->FOwner;
        // If both are linked to the same list, the ParametresVultar one wins, the same preference
        // as in OptionsDocument().
        if (parOMR && !parVultar)
            return omr;
        if (parVultar)
            return vultar;
    }
    return OptionsDocument();
}

void TPropAppliOMR::LoadStream(TStream& block)
{
    TPropAppli::LoadStream(block);
    TMemoryStream n;
    // Without this level the fields keep their present values; nothing is reset here.
    if (!PropOMRLitNiveau(block, n))
        return;
    PropOMRLitPolice(n, FPoliceRubriques);
    PropOMRLitPolice(n, FPoliceColonnes);
    PropOMRLitPolice(n, FPoliceReponses);
    qint32 m = 0;
    // The record is a nested level: its length m must fit in what is left of n. A zero length
    // leaves a record already in memory untouched.
    if (PropOMRLitInt(n, m) && m > 0) {
        if (m > n.Remaining())
            throw EReadError(SReadError);
        QByteArray octets(m, '\0');
        n.ReadBuffer(octets.data(), m);
        if (!FObjetDessinMemoire)
            FObjetDessinMemoire = std::make_unique<TMemoryStream>();
        FObjetDessinMemoire->Clear();
        FObjetDessinMemoire->WriteBuffer(octets.constData(), m);
        FObjetDessinMemoire->SetPosition(0);
        // Letting go of the present drawing lets the loaded record count: EnregistrementAAppliquer
        // refuses while a drawing exists, and SaveStream would write that drawing instead of the
        // record.
        SetObjetDessin(nullptr);
    }
    // From here on, a field whose bytes are missing keeps its value, so a shorter block still
    // loads.
    PropOMRLitBool(n, Detourage);
    PropOMRLitBool(n, Transparent);
    PropOMRLitBool(n, VisibleMEP);
    PropOMRLitAnsi(n, LibellePublipostage);
    PropOMRLitAnsi(n, NomModele);
    if (n.Remaining() <= 0) {
        // Blocks of that age carried drawing records of another layout.
        EffaceDessinMemoire();
        return;
    }
    qint32 i = 0;
    PropOMRLitBool(n, UsePoliceQuestions);
    PropOMRLitBool(n, UsePoliceReponses);
    if (PropOMRLitInt(n, i))
        CouleurContour = TColor(i);
    PropOMRLitBool(n, UseCouleurContour);
    // The number is consumed even when it is out of range, so the fields after it stay aligned;
    // only the assignment is skipped.
    if (PropOMRLitInt(n, i) && i >= 0 && i <= qint32(TPenStyle::psClear))
        StyleContour = TPenStyle(i);
    PropOMRLitBool(n, UseStyleContour);
    if (PropOMRLitInt(n, i))
        CoulFondQuest = TColor(i);
    PropOMRLitBool(n, UseCoulFondQuest);
    if (PropOMRLitInt(n, i))
        CoulFondReps = TColor(i);
    PropOMRLitBool(n, UseCoulFondReps);
    // The answer style comes before the question style, the reverse of the two colours above.
    // SaveStream writes them in this order too.
    if (PropOMRLitInt(n, i) && i >= 0)
        CoulFRepStyle = TBrushStyle(i);
    PropOMRLitBool(n, UseCoulFRepStyle);
    if (PropOMRLitInt(n, i) && i >= 0)
        CoulFQuestStyle = TBrushStyle(i);
    PropOMRLitBool(n, UseCoulFQuestStyle);
    if (PropOMRLitInt(n, i))
        PosRelative.setX(i);
    if (PropOMRLitInt(n, i))
        PosRelative.setY(i);
    PropOMRLitBool(n, UsePosRelative);
    PropOMRLitInt(n, LargeurTitre);
    PropOMRLitBool(n, UsePoliceColonnes);
    // Comes after the last field, under the same name that SaveStream gives RestitueFluxTampon at
    // the same point. A new field has to be read before this call and written before that one.
    GardeFluxTampon(n, QStringLiteral("TPropAppliOMR"));
}

void TPropAppliOMR::SaveStream(TStream& block)
{
    TPropAppli::SaveStream(block);
    TMemoryStream n;
    StreamWriteAnsiStr(n, PoliceVersTexte(FPoliceRubriques));
    StreamWriteAnsiStr(n, PoliceVersTexte(FPoliceColonnes));
    StreamWriteAnsiStr(n, PoliceVersTexte(FPoliceReponses));
    // A live drawing with a parent is written afresh, and one without a parent leaves a zero
    // length. With no drawing, the record still waiting is copied as it is, so saving before any
    // layout keeps it.
    if (TOMR_GCustom* d = ObjetDessin()) {
        if (d->Parent() != nullptr) {
            TMemoryStream enr;
            d->Savetostream(enr);
            PropOMRFermeNiveau(n, enr);
        } else {
            StreamWriteInt32(n, 0);
        }
    } else if (FObjetDessinMemoire) {
        PropOMRFermeNiveau(n, *FObjetDessinMemoire);
    } else {
        StreamWriteInt32(n, 0);
    }
    StreamWriteBool(n, Detourage);
    StreamWriteBool(n, Transparent);
    StreamWriteBool(n, VisibleMEP);
    StreamWriteAnsiStr(n, LibellePublipostage);
    StreamWriteAnsiStr(n, NomModele);
    StreamWriteBool(n, UsePoliceQuestions);
    StreamWriteBool(n, UsePoliceReponses);
    StreamWriteInt32(n, qint32(CouleurContour));
    StreamWriteBool(n, UseCouleurContour);
    StreamWriteInt32(n, qint32(StyleContour));
    StreamWriteBool(n, UseStyleContour);
    StreamWriteInt32(n, qint32(CoulFondQuest));
    StreamWriteBool(n, UseCoulFondQuest);
    StreamWriteInt32(n, qint32(CoulFondReps));
    StreamWriteBool(n, UseCoulFondReps);
    StreamWriteInt32(n, qint32(CoulFRepStyle));
    StreamWriteBool(n, UseCoulFRepStyle);
    StreamWriteInt32(n, qint32(CoulFQuestStyle));
    StreamWriteBool(n, UseCoulFQuestStyle);
    StreamWriteInt32(n, PosRelative.x());
    StreamWriteInt32(n, PosRelative.y());
    StreamWriteBool(n, UsePosRelative);
    StreamWriteInt32(n, LargeurTitre);
    StreamWriteBool(n, UsePoliceColonnes);
    RestitueFluxTampon(n, QStringLiteral("TPropAppliOMR"));
    // The fields were gathered in n first because the length goes in front of them and is known
    // only now.
    PropOMRFermeNiveau(block, n);
}

void TPropAppliOMR::Assign(const TPropAppli& Source)
{
    TPropAppli::Assign(Source);
    // A source of another class gives only what the base copies, and assigning a set to itself
    // stops here.
    const auto* s = dynamic_cast<const TPropAppliOMR*>(&Source);
    if (s == nullptr || s == this)
        return;
    // The drawing, its stored record and the relative position are not among the fields copied
    // below.
    FPoliceColonnes.Assign(s->FPoliceColonnes);
    FPoliceReponses.Assign(s->FPoliceReponses);
    UsePoliceReponses = s->UsePoliceReponses;
    UsePoliceQuestions = s->UsePoliceQuestions;
    UsePoliceColonnes = s->UsePoliceColonnes;
    FPoliceRubriques.Assign(s->FPoliceRubriques);
    VisibleMEP = s->VisibleMEP;
    LibellePublipostage = s->LibellePublipostage;
    NomModele = s->NomModele;
    CouleurContour = s->CouleurContour;
    UseCouleurContour = s->UseCouleurContour;
    StyleContour = s->StyleContour;
    UseStyleContour = s->UseStyleContour;
    CoulFondQuest = s->CoulFondQuest;
    UseCoulFondQuest = s->UseCoulFondQuest;
    CoulFondReps = s->CoulFondReps;
    UseCoulFondReps = s->UseCoulFondReps;
    CoulFRepStyle = s->CoulFRepStyle;
    UseCoulFRepStyle = s->UseCoulFRepStyle;
    CoulFQuestStyle = s->CoulFQuestStyle;
    UseCoulFQuestStyle = s->UseCoulFQuestStyle;
    LargeurTitre = s->LargeurTitre;
}

bool TPropAppliOMR::HorsFormulaire()
{
    const TObjetDV* e = ObjetDV();
    // A label such as "~Note" keeps the element off the form. Without an element the answer is
    // false.
    return e != nullptr && e->GetLibelle().startsWith(QLatin1Char('~'));
}

TOMR_GCustom* TPropAppliOMR::GetDessin(TCustomPage* Page, qint32 LgMax)
{
    TObjetDV* e = ObjetDV();
    if (HorsFormulaire())
        return nullptr;
    // Must be asked before the drawing is built: a ConstruitDessin that registers its result with
    // SetObjetDessin would turn the answer to false, and the record would not be applied.
    const bool appliquer = EnregistrementAAppliquer(Page);
    TOMR_GCustom* d = ConstruitDessin(Page, LgMax);
    if (d == nullptr)
        return nullptr;
    d->SetObjSaisie(e);
    // The jump's words, once the drawing knows its element.
    if (auto* annexes = dynamic_cast<IAnnexesDessin*>(d))
        annexes->TraduireBranchementEnFils(QStringLiteral("Aller à la fin"), QStringLiteral("Aller à la question"));
    // ChangerPositionDessin tells the two outcomes apart: true for a drawing fresh from
    // ConstruitDessin, false for one that took its stored record.
    if (!appliquer) {
        ChangerPositionDessin = true;
        return d;
    }
    FObjetDessinMemoire->SetPosition(0);
    QString nom;
    // The record opens with a short string, read here only to step over it, so that LoadFromstream
    // starts just behind it.
    StreamReadShortStr(*FObjetDessinMemoire, nom);
    d->LoadFromstream(*FObjetDessinMemoire);
    // Emptied so that the record serves once; the next call finds size 0 and builds afresh.
    FObjetDessinMemoire->Clear();
    ChangerPositionDessin = false;
    return d;
}

bool TPropAppliOMR::EnregistrementAAppliquer(const TCustomPage* Page)
{
    // GetDessin uses FObjetDessinMemoire without a test of its own when the answer is true, so the
    // null check here must stay.
    if (ObjetDessin() != nullptr || FObjetDessinMemoire == nullptr || FObjetDessinMemoire->Size() == 0)
        return false;
    TOptionDocOMR* options = OptionsMiseEnPage(Page);
    // Without options for the page the record is not applied and goes on waiting.
    return options != nullptr && !options->MiseEnPageAuto();
}

TOMR_GCustom* TPropAppliOMR::ConstruitDessin(TCustomPage*, qint32)
{
    // This class builds no drawing of its own, so GetDessin gives null unless a derived set
    // overrides this.
    return nullptr;
}

QStringList TPropAppliOMR::ConstruitChaineInitDessin(qint32)
{
    return {};
}

void TPropAppliOMR::AjoutePolice(QStringList& Liste)
{
    // Always twelve entries, four per font, in the order question, answer, column. Without an
    // element the question font is described by the default one.
    PropOMRAjoutePolice(Liste, PoliceQuestions());
    PropOMRAjoutePolice(Liste, &FPoliceReponses);
    PropOMRAjoutePolice(Liste, &FPoliceColonnes);
}

void TPropAppliOMR::TraduireItem()
{
    TOMR_GCustom* d = ObjetDessin();
    TObjetDV* e = ObjetDV();
    // Does nothing until both a drawing and its element exist; the label is the only text passed
    // on.
    if (d != nullptr && e != nullptr)
        d->Traduire(QStringList{e->GetLibelle()});
}

TOMR_GCustom* TPropAppliOMR::DessinVoisin(int Sens, bool ToutType)
{
    TObjetDV* element = ObjetDV();
    if (element == nullptr)
        return nullptr;
    const auto* document = dynamic_cast<const TLDVNode*>(element->DocumentDV());
    if (document == nullptr)
        return nullptr;
    // An element not listed in the document has no neighbours to look for.
    const int i = document->IndexOfDVObjet(element);
    if (i < 0)
        return nullptr;
    // Sens is the step, 1 or -1: from index 3 with -1 the walk visits 2, 1 and 0, then ends. It
    // must not be 0, which would keep j on the starting element.
    for (int j = i + Sens; j >= 0 && j < document->Count(); j += Sens) {
        TObjetDV* autre = document->GetObjetDV(j);
        if (autre == nullptr)
            continue;
        // Only sets already there: the walk must not give elements new ones.
        const int k = autre->Propriete().IndexOfClassNameIs<TPropAppliOMR>();
        if (k < 0)
            continue;
        // A set whose drawing is missing or already freed is passed over, and the walk goes on to
        // the next element.
        auto* jeu = dynamic_cast<TPropAppliOMR*>(autre->Propriete().GetItem(k));
        if (jeu == nullptr || jeu->ObjetDessin() == nullptr)
            continue;
        // Names are compared for equality, so without ToutType a set of a derived class does not
        // match.
        if (ToutType || QString(jeu->ClassName()) == QString(ClassName()))
            return jeu->ObjetDessin();
    }
    return nullptr;
}
