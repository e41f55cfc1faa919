#pragma once
#include "paper/drawings/tomr_gquestdebase.h"
#include "paper/layout/ivaleurdefautdessin.h"

#include <QStringList>

class TOMR_GGroupeReponse;
class TOMR_GTexte;

// Where each answer's label stands.
enum class TDisposRep : quint8 { drGauche, drDroite, drDessus, drDessous };
// Where a question's title stands.
enum class TOMR_PositionLibelle : quint8 { plHaut, plBas, plGauche, plDroite };

// A closed question on paper: its title (child 0) over the group of its
// answers (child 1). It gives the reader its field and table (".AUR") and
// the box positions (".SCA").
class TOMR_GQuestion : public TOMR_GQuestDeBase, public IValeurDefautDessin
{
public:
    DECLARE_CLASS_NAME(TOMR_GQuestion, TOMR_GQuestDeBase)

    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void ConstruitFils() override;
    void DonneParametresInit(QStringList& Liste) const override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    void RecupPropFromPereOuObjSaisie(TCustomOMR* Sender) override;
    TCustomOMR* Selectionne(qint32 X, qint32 Y, TCustomOMR* Sel) override;
    // Old layout files: the question's line "O", its title's "O0", then the
    // group's own lines ("Objet", "Obj0" in version 0 files).
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;
    QString DonneAUR1() override;
    void DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX, qint32 PlusY,
                  bool Paysage) override;
    bool IsTypeDeBase() const override { return true; }
    void Traduire(const QStringList& tsl) override;
    void MajValeurDefaut(const QString& NewValue) override;
    QString ValeurDefautDessin() const override { return Defaut; }
    void SetObjSaisie(TObject* Value) override;
    void SetDecalQuest(qint32 Value) override;
    void SetDecalRep(qint32 Value) override;
    void SetColorBackGround(TColor Value) override;
    QString TheText() const override;
    void SetTheText(const QString& Value) override;
    bool ModHeightMEP(qint32 NewHeight) override;
    // The height change first; the width change only when it did not apply.
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    bool AjusteHauteur(qint32 h);
    bool AjusteLargeur(qint32 w);
    bool TitreAGauche() const override { return PositionLibelle == TOMR_PositionLibelle::plGauche; }

    QString Letitre() const { return TheText(); }
    void MajRepondu(qint32 NumRep, bool Repondu);
    TOMR_GTexte* Titre() const;
    TOMR_GGroupeReponse* Groupe() const;

    qint32 LargMaxGrRep = 0;
    qint32 LargMaxLibelle = 0;
    bool Enrichissable = false;
    QString TextEnrichi;
    qint32 LargMax = 0;
    QString Libelle;
    qint32 NbRep = 0;
    QStringList ListeRep;
    qint32 NbCol = 1;
    qint32 AlignRep = 1;
    TDisposRep DispositionRep = TDisposRep::drDroite;
    bool ForcerLargeur = false;
    QString QPol1 = QStringLiteral("Arial"), QPol2 = QStringLiteral("10"), QPol3 = QStringLiteral("1"),
            QPol4 = QStringLiteral("0");
    QString RPol1 = QStringLiteral("Arial"), RPol2 = QStringLiteral("10"), RPol3 = QStringLiteral("0"),
            RPol4 = QStringLiteral("0");
    qint32 NbRepMax = 1;
    bool Ordonnee = false;
    QString CPol1 = QStringLiteral("Arial"), CPol2 = QStringLiteral("8"), CPol3 = QStringLiteral("0"),
            CPol4 = QStringLiteral("0");
    QString Defaut;
    QStringList ListeRepondues;
    bool SensColGaucheDroite = true;
    TOMR_PositionLibelle PositionLibelle = TOMR_PositionLibelle::plHaut;

private:
    void LitParametres(const QStringList& Chaines);
};
