/*
 * Saves a group of questionnaire builders, one file per builder, from settings collected on the
 * list itself. Callers set the options, constants, tags, quotas and rotations here; nothing
 * reaches a builder until SauveFichiersVultar copies or moves it there and asks the builder to
 * save. The position in the list decides what a builder receives, so the main one must stand at
 * index 0 before the save.
 */
#include "survey/model/tldvquestvultar.h"

#include "base/pathfunctions.h"
#include "base/trd_dv_ltag.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxquota.h"

#include <cerrno>

TLDVQuestVultar::TLDVQuestVultar()
    : FConstantes(std::make_unique<TConstantesVultar>()),
      FLesQuotasDynVul(std::make_unique<TObjectList<TStxQuota>>()),
      FLesRotations(std::make_unique<TObjectList<TStxGroupe>>())
{
}

// Defaulted here and not in the header, because the unique_ptr members point to classes that the
// header only forward-declares.
TLDVQuestVultar::~TLDVQuestVultar() = default;

bool TLDVQuestVultar::IndexOfNumDVS(qint32 AbsoluteIndex, int& IdxList, int& IdxItem) const
{
    for (int i = 0; i < Count(); ++i) {
        const int j = Items(i)->IndexOfNumDVS(AbsoluteIndex);
        if (j >= 0) {
            IdxList = i;
            IdxItem = j;
            return true;
        }
    }
    IdxList = -1;
    IdxItem = -1;
    return false;
}

TRD_DV_LTag& TLDVQuestVultar::Tags()
{
    // Created on first use, so merely calling Tags() makes IsTagsExists() true.
    if (!FLTags)
        FLTags = std::make_unique<TRD_DV_LTag>();
    return *FLTags;
}

void TLDVQuestVultar::SetTags(const TRD_DV_LTag* Value)
{
    if (!Value) {
        FLTags.reset();
        return;
    }
    // Passing the list's own tags back changes nothing.
    if (Value != FLTags.get())
        Tags().Assign(Value);
}

bool TLDVQuestVultar::SauveFichiersVultar(bool OldP)
{
    FDerniereErreur = 0;
    bool resultat = true;
    for (int i = 0; i < Count(); ++i) {
        TDVQuestVultar* fichier = Items(i);
        try {
            // Cleared for each builder, so that the catch block cannot report a code left by an
            // earlier one.
            errno = 0;
            if (i == 0) {
                fichier->SetMotDePasse(FMotDePasse);
                fichier->SetUtilitaire(FUtilitaire);
                fichier->SetTraitement(FTraitement);
                fichier->SetParametrage(FParametrage);
                fichier->SetSaisie(FSaisie);
                fichier->SetFichier(FFichier);
                // Extract hands over ownership and keeps the order. Both lists end up empty, so a
                // second save adds nothing twice.
                while (FLesQuotasDynVul->Count() > 0)
                    fichier->ListeQuota().Add(FLesQuotasDynVul->Extract(0));
                while (FLesRotations->Count() > 0)
                    fichier->ListeRotation().Add(FLesRotations->Extract(0));
            } else {
                // Written out rather than left alone, so a builder that held these values before
                // does not keep them.
                fichier->SetMotDePasse(QString());
                fichier->SetUtilitaire(false);
                fichier->SetTraitement(false);
                fichier->SetParametrage(false);
                fichier->SetSaisie(false);
                // With i = 2, "etude.xyz" becomes "etude_2.xyz".
                fichier->SetFichier(AjouteSuffixeNom(FFichier, QStringLiteral("_%1").arg(i)));
            }
            fichier->SetVersionVultar(FVersionVultar);
            fichier->Constantes().Assign(*FConstantes);
            fichier->SetStockeCSTInP(FStockeCSTInP);
            if (FLTags)
                fichier->SetTags(FLTags.get());
            // When several builders fail, the code of the last failure is the one kept.
            if (!fichier->Sauvegarder(OldP)) {
                FDerniereErreur = fichier->DerniereErreur();
                resultat = false;
            }
        } catch (...) {
            FDerniereErreur = quint32(errno);
            resultat = false;
        }
    }
    return resultat;
}
