#pragma once
// How one printer must draw the answer boxes of paper forms and how far its
// print must be shifted for the marks to land where the reader expects them.
// Kept in an ini file per printer in a given folder (the program's own).
#include <QString>

enum class THowToDrawCoche { thdPlein = 0, thdPointilles = 1 };

// The ini file's base name for a printer: lower case, blanks and the
// characters a file name cannot hold turned into "_", accents dropped.
QString NomFichierConfigImprimante(const QString& NomImprimante);

class TConfigImprimante
{
public:
    explicit TConfigImprimante(const QString& LeRepertoire);

    void Clear();
    // Nothing changes when the printer's file does not exist; keys it lacks
    // give their defaults.
    void LoadFromIni();
    // Nothing without a printer name.
    void SaveToIni() const;
    // The ini file of the current printer.
    QString NomFichierIni() const;

    const QString& NomImprimante() const { return FNomImprimante; }
    void SetNomImprimante(const QString& value) { FNomImprimante = value; }
    THowToDrawCoche HowToDrawCoche() const { return FHowToDrawCoche; }
    void SetHowToDrawCoche(THowToDrawCoche value) { FHowToDrawCoche = value; }
    // Printer pixels; negative values are ignored.
    qint32 PenWidth() const { return FPenWidth; }
    void SetPenWidth(qint32 value);
    qint32 EspacePointill() const { return FEspacePointill; }
    void SetEspacePointill(qint32 value);
    // Shifts in tenths of a millimetre around the neutral value 1000.
    qint32 DecalGauche_Recto() const { return FDecalGauche_Recto; }
    void SetDecalGauche_Recto(qint32 value) { FDecalGauche_Recto = value; }
    qint32 DecalDroite() const { return FDecalDroite; }
    void SetDecalDroite(qint32 value) { FDecalDroite = value; }
    qint32 DecalGauche_Verso() const { return FDecalGauche_Verso; }
    void SetDecalGauche_Verso(qint32 value) { FDecalGauche_Verso = value; }
    bool RegleGauche() const { return FRegleGauche; }
    void SetRegleGauche(bool value) { FRegleGauche = value; }
    const QString& Repertoire() const { return FRepertoire; }

    static QString NomImprimante_Defaut() { return QString(); }
    static THowToDrawCoche HowToDrawCoche_Defaut() { return THowToDrawCoche::thdPointilles; }
    static qint32 PenWidth_Defaut() { return 2; }
    static qint32 EspacePointill_Defaut() { return 10; }
    static qint32 DecalGauche_Recto_Defaut() { return 1000; }
    static qint32 DecalDroite_Defaut() { return 1000; }
    static qint32 DecalGauche_Verso_Defaut() { return 1000; }
    static bool RegleGauche_Defaut() { return true; }

    // The shifts in hundredths of a millimetre, 0 for the neutral value.
    qint32 DecalGauche_RectoOK() const { return 10000 - 10 * FDecalGauche_Recto; }
    qint32 DecalDroiteOK() const { return 10 * FDecalDroite - 10000; }

private:
    QString FNomImprimante;
    THowToDrawCoche FHowToDrawCoche;
    qint32 FPenWidth;
    qint32 FEspacePointill;
    qint32 FDecalGauche_Recto;
    qint32 FDecalDroite;
    qint32 FDecalGauche_Verso;
    bool FRegleGauche;
    // Ends with a path delimiter.
    QString FRepertoire;
};
