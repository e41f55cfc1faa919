#pragma once
// One classic questionnaire file to write from a survey document: its
// questions in order, its password and rights, rotation groups and dynamic
// quotas, constants and tags. `Sauvegarder` writes it through a questionnaire
// object that borrows the questions for the time of the save.
#include "platform/tobjectlist.h"
#include "survey/model/tdvquestvultaritem.h"

#include <memory>
#include <QString>

class TConstantesVultar;
class TRD_DV_LTag;
class TStxGroupe;
class TStxQuota;

class TDVQuestVultar : public TObjectList<TDVQuestVultarItem>
{
public:
    TDVQuestVultar();
    ~TDVQuestVultar() override;

    void Init();
    using TObjectList<TDVQuestVultarItem>::Add;
    // A new empty entry appended and returned.
    TDVQuestVultarItem* Add();
    TDVQuestVultarItem* GetItem(int Index) const { return Items(Index); }
    // Position of the first entry from that element; -1.
    int IndexOfNumDVS(qint32 AbsoluteIndex) const;
    // Writes the file in `VersionVultar` when it is set, else in the old
    // layout (21) with OldP and in 23 without. False
    // when the save itself failed (`DerniereErreur` then holds the system's
    // error code); errors before the save go to the caller.
    bool Sauvegarder(bool OldP);

    // 0: chosen by OldP.
    quint8 VersionVultar() const { return FVersionVultar; }
    void SetVersionVultar(quint8 Value) { FVersionVultar = Value; }
    qint32 NoMaxQuestionnaire() const { return FNoMaxQuestionnaire; }
    void SetNoMaxQuestionnaire(qint32 Value) { FNoMaxQuestionnaire = Value; }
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
    // Owned until `Sauvegarder` hands them to the questionnaire.
    TObjectList<TStxGroupe>& ListeRotation() { return *FListeRotation; }
    TObjectList<TStxQuota>& ListeQuota() { return *FListeQuota; }
    quint32 DerniereErreur() const { return FDerniereErreur; }
    TConstantesVultar& Constantes() { return *FConstantes; }
    bool StockeCSTInP() const { return FStockeCSTInP; }
    void SetStockeCSTInP(bool Value) { FStockeCSTInP = Value; }
    const QString& Fichier() const { return FFichier; }
    void SetFichier(const QString& Value) { FFichier = Value; }
    // Made on first use.
    TRD_DV_LTag& Tags();
    // Null frees the list; anything else is copied.
    void SetTags(const TRD_DV_LTag* Value);
    bool IsTagsExists() const { return FLTags != nullptr; }

private:
    qint32 FNoMaxQuestionnaire = -1;
    quint8 FVersionVultar = 0;
    bool FUtilitaire = false;
    bool FTraitement = false;
    bool FParametrage = false;
    bool FSaisie = false;
    QString FMotDePasse;
    std::unique_ptr<TObjectList<TStxGroupe>> FListeRotation;
    std::unique_ptr<TObjectList<TStxQuota>> FListeQuota;
    quint32 FDerniereErreur = 0;
    std::unique_ptr<TConstantesVultar> FConstantes;
    bool FStockeCSTInP = false;
    std::unique_ptr<TRD_DV_LTag> FLTags;
    QString FFichier;
};
