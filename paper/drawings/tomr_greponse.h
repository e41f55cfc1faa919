#pragma once
#include "paper/drawings/tomr_gafils.h"

class TOMR_GRectAUR;
class TOMR_GTexte;

// Where an answer's box stands against its label.
enum class TPosCase : quint8 { pcLeft, pcRight, pcTop, pcBottom };

// One answer of a closed question: its label (child 0) and its mark box
// (child 1).
class TOMR_GReponse : public TOMR_GAFils
{
public:
    DECLARE_CLASS_NAME(TOMR_GReponse, TOMR_GAFils)

    // Strings: label, LargMax, font name, size, style, colour, box position
    // (1 right, 2 left, 3 below, 4 above the label... as the label names
    // it: see LitParametresReponse), "1" to force the width.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void ConstruitFils() override;
    void CalculRect() override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void SetHeight(qint32 Value) override;
    void DonneSCA(QStringList& tslSCA, qint32 GaucheRepere, qint32 HautRepere, qint32 PlusX, qint32 PlusY,
                  bool Paysage) override;
    void RecupPropFromPereOuObjSaisie(TCustomOMR* Sender) override;
    void Traduire(const QStringList& tsl) override;
    QString TheText() const override;
    void SetTheText(const QString& Value) override;
    void SetDecalRep(qint32 Value) override;
    // The width change first; the height change only when it did not apply.
    void LoadLeOMR1(const QString& s, const QStringList& LesPolicesOMR1) override;
    bool Resize(qint32 NewWidth, qint32 NewHeight, void* Data) override;
    bool AjusteLargeurReponse(qint32 w, void* Data);
    bool AjusteHauteurReponse(qint32 h);

    TOMR_GTexte* LeTexte() const;
    TOMR_GRectAUR* LeRectAUR() const;
    QString LeTitre() const { return TheText(); }
    bool IsMultiligne() const;
    TPosCase PosCase() const { return FPosCase; }
    void SetPosCase(TPosCase Value);

    QString Libelle;
    qint32 LargMax = 0;
    bool ForcerLargeur = false;
    QString RPol1 = QStringLiteral("Arial"), RPol2 = QStringLiteral("10"), RPol3 = QStringLiteral("0"),
            RPol4 = QStringLiteral("0");

private:
    void LitParametresReponse(const QStringList& Chaines);
    void RegleLargeurLibelle(bool GardeUnCaractere);
    void CentreCase();

    TPosCase FPosCase = TPosCase::pcLeft;
};
