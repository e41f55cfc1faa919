#pragma once
// The objects of the first paper-form generation: simpler than the question
// drawings, kept so that pages stored by that generation read back and old
// layout files import. Their records append plain fields after the base
// block, each read only while the body has bytes left.
#include "paper/layout/tcustomomr.h"
#include "platform/tfont.h"

#include <QStringList>

// Default fonts of the first generation as init strings (name, size, style,
// colour): titles, answers and rows, table answer headers.
const QStringList& PoliceTitresOMR1();
const QStringList& PoliceReponsesOMR1();
const QStringList& PoliceEntetesOMR1();

// A text in one font, at least as wide as it measures plus a little.
class TOMR_Texte : public TCustomOMR_QOMB
{
public:
    DECLARE_CLASS_NAME(TOMR_Texte, TCustomOMR_QOMB)

    // Strings: text, width, font name, size, style bits, colour.
    void Init(TCustomPage* Page, const QStringList& Chaines) override;
    void Sauvegarde(TStream& S) override;
    void Chargement(TStream& S) override;
    void Paint(qint32 PPP, TMarlCanvas& Cv, qint32 PlusX, qint32 PlusY) override;
    void SetTransparent(bool Value) override;
    void MetLeTitre(const QString& S) override;
    TFont* FontElemEnCours() override;
    void SetFontElemEnCours(TFont* F) override;
    QString TheText() const override { return FTexte; }

    QString texte() const { return FTexte; }
    void Settexte(const QString& Value) { FTexte = Value; }
    QString GetCode() const { return FTexte; }
    // The wrapped height at that width in the text's own font.
    qint32 FixeLargeur(qint32 Largeur) const;

    bool aTraiter = false;
    QString NomPol = QStringLiteral("Arial");
    qint32 TaillePol = 8;
    quint8 StylePol = 0;
    TColor CoulPol = 0;
    qint32 DepX = 0;
    qint32 DepY = 0;
    // Rot() is the angle in tenths of a degree.
    // 0 top, 1 middle, 2 bottom; 0 left, 1 centre, 2 right.
    qint32 CentrageV = 0;
    qint32 CentrageH = 0;

private:
    // A quarter of a line above the text of an opaque text.
    qint32 MargeHautOpaque() const;

    QString FTexte;
    TFont FPoliceCourante;
};

// Helpers shared by the first-generation records.
namespace omr1 {
void EcritChaine(TStream& S, const QString& Texte);
bool LitChaine(TStream& S, QString& Texte);
bool LitEntier(TStream& S, qint32& Valeur);
bool LitOctet(TStream& S, quint8& Valeur);
bool LitBool(TStream& S, bool& Valeur);
qint32 Entier(const QStringList& Chaines, qsizetype i, qint32 Defaut);
} // namespace omr1
