// Floating drawings shown on every page, and the template files they come
// from.
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/toptiondocomr.h"
#include "paper/layout/tpageavecpb.h"

#include <QFileInfo>

namespace {

// Takes a floating drawing off its page and out of the list, and frees it.
void DetruitFlottantModele(TListeObjFlottants& Liste, qint32 Index)
{
    // `Delete` hands back ownership, as `ChargerModele` shows. The result is dropped here, so the
    // drawing dies in that very statement and its page must let go of it first, or it would keep a
    // dangling child. Callers walk the list backwards because later entries move down.
    TCustomObjetFlottant* f = Liste.GetItem(Index);
    if (TCustomPage* page = f->Parent())
        page->DeleteCetEnfant(f);
    Liste.Delete(Index);
}

} // namespace

// A copy is tied to its model by `AUnModele`, which holds the model's `AbsoluteIndex`. Adding does
// not look for copies made earlier, so `GererModele` and `ChargerModele` clear them before
// calling.
void TOptionDocOMR::MettreSurToutesLesPages(TCustomObjetFlottant* Lorigine,
                                            TGPageListConception* PageConception, bool Oter)
{
    if (Lorigine == nullptr || PageConception == nullptr)
        return;
    if (Oter) {
        // Lorigine may be the model or one of its copies: a copy carrying 12 and the model whose
        // absolute index is 12 both give 12.
        const qint32 modele = Lorigine->AUnModele() >= 0 ? Lorigine->AUnModele() : Lorigine->AbsoluteIndex();
        for (qint32 i = FListeObjFlottants.Count() - 1; i >= 0; --i) {
            TCustomObjetFlottant* f = FListeObjFlottants.GetItem(i);
            if (f != Lorigine && f->AppliquerSurTouteLesPages() && f->AUnModele() == modele)
                DetruitFlottantModele(FListeObjFlottants, i);
        }
        for (qint32 i = 0; i < FListeObjFlottants.Count(); ++i)
            if (FListeObjFlottants.GetItem(i)->AbsoluteIndex() == modele)
                FListeObjFlottants.GetItem(i)->SetAppliquerSurTouteLesPages(false);
        return;
    }
    Lorigine->SetAppliquerSurTouteLesPages(true);
    const TCustomPage* source = Lorigine->Parent();
    for (qint32 p = 0; p < PageConception->Count(); ++p) {
        TPageAvecPb* page = PageConception->DonnePageIdx(p);
        if (page == source)
            continue;
        TCustomObjetFlottant* copie =
            PageConception->DupliquerFlottant(Lorigine, 1, &FListeObjFlottants, nullptr);
        if (copie == nullptr)
            continue;
        // A duplicate that already lies on a page leaves it first, so that two pages never hold
        // the same child.
        if (TCustomPage* ancienne = copie->Parent())
            ancienne->DeleteCetEnfant(copie);
        page->AjouteEnfant(copie);
        copie->SetGauche(Lorigine->Gauche());
        copie->SetHaut(Lorigine->Haut());
        copie->SetAppliquerSurTouteLesPages(true);
        copie->SetAUnModele(Lorigine->AbsoluteIndex());
        page->MettreAuPremierPlan(copie);
    }
}

// Deletes the copies, told from their models by an `AUnModele` of 0 or more, then copies each
// model afresh. With three pages and one model, two copies go and two are made.
void TOptionDocOMR::GererModele(TGPageListConception* PageConception)
{
    for (qint32 i = FListeObjFlottants.Count() - 1; i >= 0; --i) {
        TCustomObjetFlottant* f = FListeObjFlottants.GetItem(i);
        if (f->AppliquerSurTouteLesPages() && f->AUnModele() >= 0)
            DetruitFlottantModele(FListeObjFlottants, i);
    }
    // The models are gathered first because copying adds flagged entries to the list, which a
    // direct walk would then copy in turn.
    QList<TCustomObjetFlottant*> modeles;
    for (qint32 i = 0; i < FListeObjFlottants.Count(); ++i)
        if (FListeObjFlottants.GetItem(i)->AppliquerSurTouteLesPages())
            modeles << FListeObjFlottants.GetItem(i);
    for (TCustomObjetFlottant* f : modeles)
        MettreSurToutesLesPages(f, PageConception, false);
}

bool TOptionDocOMR::ChargerModele(const QString& LeFichier, TGPageListConception* PageConception)
{
    // Reading nothing would have removed the page decorations and reported
    // success.
    if (!QFileInfo::exists(LeFichier) || PageConception == nullptr || PageConception->Count() == 0)
        return false;
    try {
        TOptionDocOMR modele(nullptr);
        modele.Init();
        // The file is read before anything is removed, so one that fails to load leaves the
        // present drawings in place.
        modele.LoadFromFile(LeFichier);
        for (qint32 i = FListeObjFlottants.Count() - 1; i >= 0; --i)
            if (FListeObjFlottants.GetItem(i)->AppliquerSurTouteLesPages())
                DetruitFlottantModele(FListeObjFlottants, i);
        TListeObjFlottants& lus = modele.ListeObjFlottants();
        QList<TCustomObjetFlottant*> nouveaux;
        for (qint32 i = lus.Count() - 1; i >= 0; --i) {
            std::unique_ptr<TCustomObjetFlottant> f = lus.Delete(i);
            if (TCustomPage* page = f->Parent())
                page->DeleteCetEnfant(f.get());
            // A drawing without the flag is freed here, its `unique_ptr` going out of scope.
            if (!f->AppliquerSurTouteLesPages())
                continue;
            // Prepending restores the file's order after the backward walk. The raw pointer stays
            // good once the list owns the object.
            nouveaux.prepend(f.get());
            FListeObjFlottants.Add(std::move(f));
        }
        for (TCustomObjetFlottant* f : nouveaux) {
            PageConception->DonnePageIdx(0)->AjouteEnfant(f);
            MettreSurToutesLesPages(f, PageConception, false);
        }
        return true;
    } catch (...) {
        return false;
    }
}
