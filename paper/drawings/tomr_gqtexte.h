#pragma once
#include "paper/drawings/tomr_gquestdebase.h"
#include "paper/drawings/tomr_gquestion.h" // TOMR_PositionLibelle
#include "paper/layout/ivaleurdefautdessin.h"

class TOMR_GRectangle;
class TOMR_GTexte;

// How an open-text answer is written on paper.
enum class TQuestTexteStyle : quint8 { qtsOptique, qtsPeigne, qtsRectangle, qtsPointille, qtsInconnu };

// An open-text question on paper: its title (child 0) and one writing zone
// (child 1): a letter grid the reader reads, or a comb, a rectangle or a
// dotted line the reader keeps as a picture.
class TOMR_GQTexte : public TOMR_GQuestDeBase, public IValeurDefautDessin
{
public:
    DECLARE_CLASS_NAME(TOMR_GQTexte, TOMR_GQuestDeBase)

    void SetDecalQuest(qint32 Value) override;
    QString TheText() const override;
    void SetTheText(const QString& Value) override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void ConstruitFils() override;
    void DonneParametresInit(QStringList& Liste) const override;
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void RecupPropFromPereOuObjSaisie(TCustomOMR* Sender) override;
    TCustomOMR* Selectionne(qint32 X, qint32 Y, TCustomOMR* Sel) override;
    QString DonneAUR1() override;
    bool IsTypeDeBase() const override { return true; }
    void DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX, qint32 PlusY,
                  bool Paysage) override;
    void Traduire(const QStringList& tsl) override;
    // The width first, the height only when the width did not change; the
    // title and the writing zone make room for each other.
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    void LoadFromOMR1(qint32 num, const TIniFile& FichOMR1, qint32 version,
                      const QStringList& LesPolicesOMR1) override;
    void MajValeurDefaut(const QString& NewValue) override;
    QString ValeurDefautDessin() const override { return DefaultTexte; }
    bool TitreAGauche() const override { return PositionLibelle == TOMR_PositionLibelle::plGauche; }

    TOMR_GTexte* Titre() const;
    TCustomOMR* ZoneEcriture() const { return FFils.size() > 1 ? FFils.at(1) : nullptr; }
    // The least room, in reader columns, a writing zone is given beside its
    // title (unless the whole field needs less); with less it goes under.
    static constexpr qint32 kColonnesEcritureMini = 10;
    // The writing zone stands beside the title (plGauche with room enough).
    bool ZoneACoteDuTitre() const;
    // The writing rectangle of the rectangle style; none otherwise.
    TOMR_GRectangle* LeRectangle() const;

    QString Libelle;
    qint32 NbCaracteres = 0;
    bool AlphaNum = false;
    TQuestTexteStyle Style = TQuestTexteStyle::qtsPeigne;
    QString DefaultTexte;
    qint32 Largeur = 0;
    bool ForcerLargeur = false;
    QString QPol1 = QStringLiteral("Arial"), QPol2 = QStringLiteral("10"), QPol3 = QStringLiteral("1"),
            QPol4 = QStringLiteral("0");
    QString RPol1 = QStringLiteral("Arial"), RPol2 = QStringLiteral("10"), RPol3 = QStringLiteral("0"),
            RPol4 = QStringLiteral("0");
    QString RubPol1 = QStringLiteral("Arial"), RubPol2 = QStringLiteral("6"), RubPol3 = QStringLiteral("0"),
            RubPol4 = QStringLiteral("0");
    bool LegendInRectAUR = false;
    TOMR_PositionLibelle PositionLibelle = TOMR_PositionLibelle::plHaut;
    QString Plage;

private:
    TOMR_GTexte* CreeTitre(bool Rectangle);
    void ConstruitFilsOptique();
    void ConstruitFilsPeigne();
    void ConstruitFilsRectangle();
    void ConstruitFilsOMR1();
    qint32 LargeurEffectivePage() const;
    // The width a writing zone gets beside the title, Ecart from it; 0 when
    // that leaves less than a usable width.
    qint32 PlaceACoteDuTitre(const TOMR_GTexte& Titre, qint32 Ecart) const;
    // The usable width from Gauche to the right margin.
    qint32 LargeurJusquALaMarge(qint32 Gauche) const;
    bool ChangeLargeur(qint32 a);
    bool ChangeHauteur(qint32 a);
    // The zone goes back down, one row at a time, to its former gap under
    // the title.
    void RetablitEcartSousTitre(qint32 Ecart);
    bool Deplace(TCustomOMR* Dessin, TDirection Sens);
};
