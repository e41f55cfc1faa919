#pragma once
#include "paper/drawings/tomr_gafils.h"

#include <QStringList>

class TOMR_GReponse;
class TOMR_GTableau;
class TOMR_GTexte;
class TPropAppliOMR;

// The answers of a closed question laid out on the reader grid: in one
// column, in several columns, or side by side in a flow. It also decides
// which boxes print filled (the default answer, the pre-marked ones).
class TOMR_GGroupeReponse : public TOMR_GAFils
{
public:
    DECLARE_CLASS_NAME(TOMR_GGroupeReponse, TOMR_GAFils)

    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void ConstruitFils() override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    bool IsTypeDeBase() const override { return false; }
    void RecupPropFromPereOuObjSaisie(TCustomOMR* Sender) override;
    void SetObjSaisie(TObject* Value) override;
    void SetDecalRep(qint32 Value) override;
    void SetHaut(qint32 Value) override;
    void DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX, qint32 PlusY,
                  bool Paysage) override;
    void GetListeRep(TListRepDecodeScan& ListeRep) override;
    void Traduire(const QStringList& tsl) override;
    void MajValeurDefaut(const QString& NewValue) override;
    // Old layout files: the group's line "O1" and one line per answer,
    // "O1-1", "O1-2", ... ("Obj1" and "Obj1-1", ... in version 0 files).
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;

    // The height change first, then the width change (a rebuild at the new
    // width).
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    void MajRepondu(qint32 NumRep, bool Repondu);
    qint32 NbLignesGroupe() const;
    // The answers, in child order (the "other" label and comb left out).
    QList<TOMR_GReponse*> Reponses() const;
    // The paper-form set of the group's element; none without element.
    TPropAppliOMR* ProprietesOMRDuGroupe() const;
    // The ranking table (child 0) of a ranking group; none otherwise.
    TOMR_GTableau* TableauOrdonne() const;

    bool AfficherTypeQuestion = false;
    QString TexteTypeQuestion;
    bool AfficherCorrection = false;
    QString TexteCorrige;
    bool AfficherRemplissageAuto = false;
    QString TexteFichier, TexteChpIndex, TexteQIndex;
    bool AfficherBranchements = false;
    QStringList ListeRep;
    QString RPol1 = QStringLiteral("Arial"), RPol2 = QStringLiteral("10"), RPol3 = QStringLiteral("1"),
            RPol4 = QStringLiteral("0");
    qint32 NbReponses = 0;
    qint32 AlignReponses = 1;
    qint32 DispositionReponses = 2;
    qint32 LargeurQuali = 0;
    bool Ordonnee = false;
    qint32 NbRepMax = 0;
    QString CPol1 = QStringLiteral("Arial"), CPol2 = QStringLiteral("8"), CPol3 = QStringLiteral("0"),
            CPol4 = QStringLiteral("0");
    QString Defaut = QStringLiteral("0");
    QStringList ListeRepondus;
    bool SensColGaucheDroite = true;
    bool Enrichissable = false;
    QString TextEnrichi;
    bool ForcerLargeur = false;
    qint32 NbColonnes = 1;
    TOMR_GTexte* FilsAutre = nullptr;

private:
    void LitParametresGroupe(const QStringList& Chaines);
    void CreeReponses(bool Force, qint32 Largeur);
    void ConstruitTableauOrdonne();
    void DisposeEnLigne();
    void DisposeUneColonne();
    void DisposeColonnes();
    void ParcoursColonnes(qint32 x0, qint32 EspaceSupplementaire);
    void PlaceAutre();
    void AppliqueDefaut();
    // The layouts of an imported old layout, whose default is an answer
    // number.
    void ConstruitFilsAncien();
    void AppliqueDefautNumero();
    void AppliquePreReponses();
    // Makes room for a lower bottom by the rule of the layout; false when
    // the children cannot give it.
    bool Retrecit(qint32 h);
    qint32 LargeurColonne(qint32 Debut, qint32 Pas, qint32 Nombre) const;
};
