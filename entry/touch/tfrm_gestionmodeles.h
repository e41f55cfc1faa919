#pragma once
#include <functional>
#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;
class TApercuCadre;

// Called with a model file to apply it at once.
using TFonctionAppliquer = std::function<void(const QString&)>;

// Picks, creates, edits and deletes the layout models of the models folder,
// with a preview of each model's frame.
class Tfrm_GestionModeles : public QDialog
{
    Q_OBJECT

public:
    explicit Tfrm_GestionModeles(QWidget* parent = nullptr);
    ~Tfrm_GestionModeles() override;

    // Lists the named models of `s` (a folder with its final separator),
    // selects the one whose file is `f` (any letter case) and runs. True
    // when closed with OK; `Fichier` then holds the selected model, if any.
    bool Execute(const QString& f, const QString& s);

    void NouveauClick();
    void ModifierClick();
    void SupprimerClick();
    void AppliquerClick();
    // Shows the frame of the selected model; nothing without a selection.
    void Apercu();

    QString LeRep;
    QString Fichier;
    TFonctionAppliquer OnApplique;
    // Full names of the listed models, index-parallel to `lbModelePCG`.
    QStringList lesModeles;

    QListWidget* lbModelePCG = nullptr;
    QPushButton *NouveauBtn = nullptr, *ModifierBtn = nullptr, *SupprimerBtn = nullptr,
                *AppliquerBtn = nullptr, *OKBtn = nullptr, *CancelBtn = nullptr;
    TApercuCadre* ApercuCadre = nullptr;

protected:
    void done(int r) override;

private:
    // The row of the selected model, -1 when none is selected.
    int ModeleChoisi() const;
};
