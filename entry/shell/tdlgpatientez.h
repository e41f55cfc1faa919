#pragma once
#include "entry/options/tbouclelongue.h"
#include "platform/attenteverrou.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>

class QLabel;
class QPushButton;
class TMarlMeter;

// The please-wait window of long loops over respondents. Owners drive
// `Meter` directly and release the window when the loop ends.
class TDlgPatientez : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgPatientez(QWidget* parent = nullptr);

    // Caption `Titre`, meter maximum `ValMax` (ignored at or below 0), value
    // 0; shown beside the owner, not modally.
    void Execute(const QString& Titre, qint32 ValMax);
    // The meter shows `Valeur`. The loops that drive it run on the
    // interface thread: every tenth of a second the window is given its
    // pending paint events (never the operator's input, which would run
    // other commands inside the loop), so that it stays painted and its
    // meter moves.
    void Progresse(qint32 Valeur);

    // A loop the operator may stop: the window shows "Arrêter" and, modal
    // to the whole program, takes the operator's input at each step while
    // it shows, so that its button, Escape or closing it asks the loop to
    // stop (other windows stay out of reach). Call before `Execute`.
    void PermetArret();
    // The operator asked to stop; the loop stops at its next step.
    bool ArretDemande() const { return FArret; }
    // "Individu n sur total" under the meter.
    void SetCompte(qint32 n, qint32 Total);

    QLabel* LSousTitre;
    TMarlMeter* Meter;
    QLabel* Label1;
    QLabel* LCompte;
    QPushButton* BtnArret;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Peint();
    void DemandeArret();
    QElapsedTimer FDernierePeinture;
    bool FArretPossible = false;
    bool FArret = false;
};

// The main window's side of the long loops of the libraries below it, and
// of their waits on another station's lock: one wait window, parented to
// the window, for the loop that runs and those inside it, or saying what
// the program waits for. Installed while it lives.
class TAttentePatientez : public QObject, public TAfficheurAttente, public TTemoinAttente
{
public:
    explicit TAttentePatientez(QWidget* Fenetre);
    ~TAttentePatientez() override;

    void Montre(qint32 Total) override;
    void Progresse(qint32 Fait) override;
    void Cache() override;

    // A wait on another station: the window says why, without its meter.
    void Montre(const QString& Raison) override;
    void Continue() override;

    TDlgPatientez* Dialogue() const { return FDialogue; }

private:
    struct Niveau
    {
        qint32 total;
        qint32 fait;
    };
    // The window as the loops left it, or hidden.
    void Retablit();

    QWidget* FFenetre;
    QPointer<TDlgPatientez> FDialogue;
    QList<Niveau> FNiveaux;
    bool FAttente = false;
};
