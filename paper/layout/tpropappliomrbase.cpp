/*
 * Holds a question element's display switches for the paper form, saves and reloads them in a
 * nested block after the parent class's level, and stacks annotation texts under a drawing. The
 * two layout flags are tied through their setters, so switching one on changes the other, also
 * during loading and copying. AjouteTextesAnnexes weighs these switches, the document's options
 * and the element's data to choose the texts.
 */
#include "paper/layout/tpropappliomrbase.h"

#include "base/streamio.h"
#include "paper/layout/iannexesdessin.h"
#include "paper/layout/lignesaur.h"
#include "paper/layout/tomr_gcustom.h"
#include "paper/layout/toptiondocomr.h"
#include "survey/model/tobjetdv.h"

namespace {

// Leaves Valeur untouched and returns false once the block is exhausted, so a shorter record keeps
// the values the fields already had.
bool BaseLitBool(TStream& S, bool& Valeur)
{
    if (S.Remaining() < 1)
        return false;
    Valeur = StreamReadBool(S);
    return true;
}

} // namespace

void TPropAppliOMRBase::Init()
{
    TPropAppliOMR::Init();
    FMEPAuto = true;
    FMEPDefaut = false;
}

void TPropAppliOMRBase::SetMEPAuto(bool Value)
{
    FMEPAuto = Value;
    // Turning one flag on clears the other, but turning it off restores nothing: from automatic,
    // SetMiseEnPageDefaut(true) then SetMiseEnPageDefaut(false) leaves both false.
    if (Value)
        FMEPDefaut = false;
}

void TPropAppliOMRBase::SetMiseEnPageDefaut(bool Value)
{
    FMEPDefaut = Value;
    if (Value)
        FMEPAuto = false;
}

void TPropAppliOMRBase::LoadStream(TStream& block)
{
    TPropAppliOMR::LoadStream(block);
    TMemoryStream n;
    if (!LitNiveau(block, n))
        return;
    bool b = false;
    BaseLitBool(n, LegendInRectAUR);
    BaseLitBool(n, AfficherBranchement);
    BaseLitBool(n, AfficherType);
    BaseLitBool(n, AfficherCorrige);
    BaseLitBool(n, AfficherRempAuto);
    BaseLitBool(n, ForcerLargeur);
    // Read through a local so the setter runs only when a value was present; a stored true clears
    // FMEPAuto, which keeps that state if the record ends before its own field.
    if (BaseLitBool(n, b))
        SetMiseEnPageDefaut(b);
    BaseLitBool(n, AfficherScore);
    BaseLitBool(n, FMEPAuto);
    GardeFluxTampon(n, QStringLiteral("TPropAppliOMRBase"));
}

void TPropAppliOMRBase::SaveStream(TStream& block)
{
    TPropAppliOMR::SaveStream(block);
    TMemoryStream n;
    // The fields carry no tags, so this order must match LoadStream exactly; one inserted in the
    // middle would shift every later value of existing records.
    StreamWriteBool(n, LegendInRectAUR);
    StreamWriteBool(n, AfficherBranchement);
    StreamWriteBool(n, AfficherType);
    StreamWriteBool(n, AfficherCorrige);
    StreamWriteBool(n, AfficherRempAuto);
    StreamWriteBool(n, ForcerLargeur);
    StreamWriteBool(n, FMEPDefaut);
    StreamWriteBool(n, AfficherScore);
    StreamWriteBool(n, FMEPAuto);
    RestitueFluxTampon(n, QStringLiteral("TPropAppliOMRBase"));
    FermeNiveau(block, n);
}

void TPropAppliOMRBase::Assign(const TPropAppli& Source)
{
    TPropAppliOMR::Assign(Source);
    // A source of another class passes on only what the parent copies.
    const auto* s = dynamic_cast<const TPropAppliOMRBase*>(&Source);
    if (s == nullptr || s == this)
        return;
    AfficherBranchement = s->AfficherBranchement;
    AfficherType = s->AfficherType;
    AfficherCorrige = s->AfficherCorrige;
    AfficherRempAuto = s->AfficherRempAuto;
    ForcerLargeur = s->ForcerLargeur;
    SetMiseEnPageDefaut(s->FMEPDefaut);
}

void TPropAppliOMRBase::AjouteTextesAnnexes(TOMR_GCustom* Dessin)
{
    auto* annexes = dynamic_cast<IAnnexesDessin*>(Dessin);
    if (annexes == nullptr)
        return;
    TObjetDV* e = ObjetDV();
    TOptionDocOMR* o = OptionsDocument();
    // Without document options every option counts as off, leaving just the texts that the set's
    // own switches can call for.
    auto option = [o](bool (TOptionDocOMR::*lire)() const) { return o != nullptr && (o->*lire)(); };
    auto ajoute = [&](TAnnexeDessin quoi, const QString& texte) {
        auto t = CreeOMRParNom(QStringLiteral("TOMR_GTexte"), Dessin->Parent(),
                               {texte, QString::number(Dessin->Width()), QStringLiteral("Arial"),
                                QStringLiteral("9"), QStringLiteral("2"), QStringLiteral("0"),
                                QStringLiteral("1")});
        if (!t)
            return;
        // The bottom edge is read before the height grows: a drawing 40 high given a text 12 high
        // becomes 52, and the next call reads the edge anew.
        t->SetHaut(Dessin->Bas());
        t->SetGauche(Dessin->Gauche());
        Dessin->SetHeight(Dessin->Height() + t->Height());
        // Ownership passes last, because t must still give its height above.
        annexes->MetAnnexe(quoi, std::move(t));
    };
    if (option(&TOptionDocOMR::GetAfficherLesTranches))
        ajoute(TAnnexeDessin::Tranches, QString());
    if (e != nullptr && !e->InformationQuestion().isEmpty() && option(&TOptionDocOMR::GetAfficherInformation))
        ajoute(TAnnexeDessin::Info, e->InformationQuestion());
    if (e != nullptr && e->Corrige.Count() > 0 && option(&TOptionDocOMR::GetVoirCorriger))
        ajoute(TAnnexeDessin::Corrige, e->Corrige.Text().trimmed());
    if (AfficherType || option(&TOptionDocOMR::GetVoirTypeVariable))
        ajoute(TAnnexeDessin::TypeQuest, GetDescriptionTypeObjet(e));
    // No document option can turn this on; a file name with index or column 0 adds nothing.
    if (AfficherRempAuto && e != nullptr && !e->FichierRemplissage().isEmpty() && e->IndexRemplissage() > 0 &&
        e->ColonneRemplissage() > 0)
        ajoute(TAnnexeDessin::RempliAuto, QStringLiteral(" "));
    if ((AfficherBranchement || option(&TOptionDocOMR::GetVoirBranchement)) && e != nullptr &&
        e->Branchement() > 0)
        ajoute(TAnnexeDessin::Branchement, QStringLiteral("         "));
    // A negative total counts too; only zero leaves the text out.
    if (option(&TOptionDocOMR::GetVoirScore) && e != nullptr && e->GetTotal() != 0)
        ajoute(TAnnexeDessin::Score, QStringLiteral(" "));
    if (option(&TOptionDocOMR::GetVoirAffichageConditionnel) && e != nullptr &&
        !e->FormuleAffConditionnel().isEmpty() && e->SuiteSiNotConditionnel() > 0)
        ajoute(TAnnexeDessin::Condition, QStringLiteral(" "));
    if (option(&TOptionDocOMR::GetVoirRapport))
        ajoute(TAnnexeDessin::Rapport, QStringLiteral(" "));
    if (option(&TOptionDocOMR::GetVoirRapport) && e != nullptr &&
        (!e->ConstatNR().isEmpty() || !e->ObservationNR().isEmpty()))
        ajoute(TAnnexeDessin::NonRepondant, QStringLiteral(" "));
}
