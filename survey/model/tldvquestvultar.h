#pragma once
// All classic questionnaire files of one conversion of a survey document:
// the main file first, then one per sub-questionnaire, named after the main
// one with "_" and the builder's position before the extension. Password,
// rights, quotas and rotations go to the main file only; constants and tags
// to every file.
#include "platform/tobjectlist.h"
#include "survey/model/tdvquestvultar.h"

#include <memory>
#include <QString>

class TConstantesVultar;
class TRD_DV_LTag;
class TStxGroupe;
class TStxQuota;

class TLDVQuestVultar : public TObjectList<TDVQuestVultar>
{
public:
    TLDVQuestVultar();
    ~TLDVQuestVultar() override;

    TDVQuestVultar* GetItem(int Index) const { return Items(Index); }
    // The first builder with an entry from that element and the entry's
    // position; false with both -1 when none has one.
    bool IndexOfNumDVS(qint32 AbsoluteIndex, int& IdxList, int& IdxItem) const;
    // Writes every builder, a failing one not stopping the next; true only
    // when every file was written. Never raises.
    bool SauveFichiersVultar(bool OldP);

    // The version every file is written in; 0: chosen by OldP.
    quint8 VersionVultar() const { return FVersionVultar; }
    void SetVersionVultar(quint8 Value) { FVersionVultar = Value; }
    quint32 DerniereErreur() const { return FDerniereErreur; }
    bool StockeCSTInP() const { return FStockeCSTInP; }
    void SetStockeCSTInP(bool Value) { FStockeCSTInP = Value; }
    TConstantesVultar& Constantes() { return *FConstantes; }
    // Owned until handed to the first builder.
    TObjectList<TStxQuota>& LesQuotasDynVul() { return *FLesQuotasDynVul; }
    TObjectList<TStxGroupe>& LesRotations() { return *FLesRotations; }
    bool Utilitaire() const { return FUtilitaire; }
    void SetUtilitaire(bool Value) { FUtilitaire = Value; }
    bool Traitement() const { return FTraitement; }
    void SetTraitement(bool Value) { FTraitement = Value; }
    bool Parametrage() const { return FParametrage; }
    void SetParametrage(bool Value) { FParametrage = Value; }
    bool Saisie() const { return FSaisie; }
    void SetSaisie(bool Value) { FSaisie = Value; }
    const QString& MotDePasse() const { return FMotDePasse; }
    void SetMotDePasse(const QString& Value) { FMotDePasse = Value; }
    const QString& Fichier() const { return FFichier; }
    void SetFichier(const QString& Value) { FFichier = Value; }
    TRD_DV_LTag& Tags();
    void SetTags(const TRD_DV_LTag* Value);
    bool IsTagsExists() const { return FLTags != nullptr; }

private:
    quint32 FDerniereErreur = 0;
    quint8 FVersionVultar = 0;
    bool FStockeCSTInP = false;
    std::unique_ptr<TConstantesVultar> FConstantes;
    std::unique_ptr<TRD_DV_LTag> FLTags;
    std::unique_ptr<TObjectList<TStxQuota>> FLesQuotasDynVul;
    std::unique_ptr<TObjectList<TStxGroupe>> FLesRotations;
    bool FUtilitaire = false;
    bool FTraitement = false;
    bool FParametrage = false;
    bool FSaisie = false;
    QString FMotDePasse;
    QString FFichier;
};
