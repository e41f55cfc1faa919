// The start dialog: choosing a study and its data-file code, starting entry,
// the index data file and the key preview.
#include "entry/shell/tfo_saisie.h"
#include "entry/shell/tmarlcxcombobox.h"

#include "base/pathfunctions.h"
#include "entry/options/dossiersprogramme.h"
#include "entry/options/extensionsetude.h"
#include "entry/options/textessaisie.h"
#include "entry/shell/tfoprinc.h"
#include "platform/applicationcontrol.h"
#include "platform/exception.h"
#include "platform/gardecommande.h"
#include "platform/messagebox.h"
#include "platform/tregistry.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

// Qt tells the main key (Key_Return) from the keypad's (Key_Enter); both count here.
bool EstEntree(int touche)
{
    return touche == Qt::Key_Return || touche == Qt::Key_Enter;
}

// The registry key where ParcourirClick keeps the folder of the study last browsed to.
QString CleGen()
{
    return SCleRegistreSaisie() + QStringLiteral("\\GEN");
}

const QString SValeurPath = QStringLiteral("PATH");

} // namespace

void TFo_Saisie::Garde(const std::function<void()>& commande)
{
    GardeCommande(commande);
}

QString TFo_Saisie::EtudeSelectionnee() const
{
    const QListWidgetItem* item = Etude->currentItem();
    return item != nullptr ? item->text() : QString();
}

int TFo_Saisie::LigneEtude(const QString& etude) const
{
    for (int i = 0; i < Etude->count(); ++i)
        if (Etude->item(i)->text() == etude)
            return i;
    return -1;
}

// An editable combo box leaves typing to an inner line edit, so key and focus events may arrive
// for either object.
bool TFo_Saisie::EstBoiteCode(QObject* watched) const
{
    return watched == CB || (CB->lineEdit() != nullptr && watched == CB->lineEdit());
}

// With no study selected `fichiers` stays empty, and the codes of the previous study are just
// cleared.
void TFo_Saisie::EtudeXChange()
{
    const QString etude = EtudeSelectionnee();
    TStringList fichiers;
    if (!etude.isEmpty())
        ListeFichiersMasque(etude, fichiers, false);
    // Refilling the list keeps what the operator typed and fires nothing.
    const QSignalBlocker bloque(CB);
    const QString texte = CB->currentText();
    CB->clear();
    for (int i = 0; i < fichiers.Count(); ++i) {
        // ExtractFileExt keeps the dot, which mid(1) drops: "enq.s012" gives ".s012", then "S012".
        // A file for which GetExtensionEtude answers nothing is not offered.
        const QString code = GetExtensionEtude(etude, ExtractFileExt(fichiers[i]).mid(1).toUpper());
        if (!code.isEmpty())
            CB->addItem(code);
    }
    // Qt makes the first item added to an empty combo box current and copies it into the edit
    // field. The index is reset first, as that clears the field, and the typed text is put back
    // after.
    CB->setCurrentIndex(-1);
    CB->setEditText(texte);
}

void TFo_Saisie::ParcourirClick()
{
    OD.Title = tr("Ouverture de l'étude.");
    QString dossier;
    {
        TRegistry registre(HKEY_CURRENT_USER);
        if (registre.OpenKeyReadOnly(CleGen()))
            dossier = registre.ReadString(SValeurPath);
    }
    // The folder of the last browse wins if it still exists; otherwise the studies folder is used,
    // or its language subfolder when there is one. If none exists, OD keeps the folder it had.
    if (!dossier.isEmpty() && DirectoryExists(dossier)) {
        OD.InitialDir = dossier;
    } else if (const QString etudes = GetDossierEtudes(); DirectoryExists(etudes)) {
        OD.InitialDir = etudes;
        const QString langue = etudes + ToNativePath(SDossierLangue());
        if (DirectoryExists(langue))
            OD.InitialDir = langue;
    }

    const QString fichier = AskOpenFileName(OD);
    if (!fichier.isEmpty()) {
        int ligne = LigneEtude(fichier);
        if (ligne < 0) {
            // The new row goes last and is not saved yet; starting entry on it moves it to the top
            // and writes the list.
            Etude->addItem(fichier);
            ligne = Etude->count() - 1;
        }
        {
            // Blocked so that the codes are refilled once, by the call at the end, which also
            // covers a row that was already current and would fire nothing.
            const QSignalBlocker bloque(Etude);
            Etude->setCurrentRow(ligne);
        }
        TRegistry registre(HKEY_CURRENT_USER);
        registre.OpenKey(CleGen(), true);
        registre.WriteString(SValeurPath, ExtractFilePath(fichier));
    }
    EtudeXChange();
}

void TFo_Saisie::CBExit()
{
    const QString code = GetExtensionEtude(EtudeSelectionnee(), CB->currentText());
    const QSignalBlocker bloque(CB);
    CB->setEditText(code.isEmpty() ? QStringLiteral("S001") : code);
}

void TFo_Saisie::OkClick()
{
    // Enter in the code box starts entry without the box losing the focus, so the code has not
    // been through CBExit yet.
    CBExit();
    ApplicationControl::Current().ProcessMessages();
    const QString etude = EtudeSelectionnee();
    // The list may name a study moved or deleted since it was saved.
    if (etude.isEmpty() || !FileExists(ChangeFileExt(etude, QStringLiteral(".P")))) {
        ShowMessageBox(tr("L'étude sélectionnée n'existe pas, veuillez en choisir une autre"), SCaptionSaisie,
                       MB_OK);
        return;
    }
    const QString code = CB->currentText();
    if (code.isEmpty())
        return;
    // Comes before the list is touched: if the questionnaire cannot be opened this throws, and the
    // study is neither moved to the top nor started.
    CreePid(ChangeFileExt(etude, QStringLiteral(".pidx")));

    AjouteEtudeRecente(etude);

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor even when Execute throws; override cursors stack, so each
    // one set needs its own restore.
    struct CurseurNormal
    {
        ~CurseurNormal() { QGuiApplication::restoreOverrideCursor(); }
    } curseur;
    // "C:\Enq\Sante.P" with code "S002" opens "C:\Enq\Sante.S002".
    FPrincipal->Execute(this, ChangeFileExt(etude, QLatin1Char('.') + code), 0, false, 0);
}

void TFo_Saisie::AjouteEtudeRecente(const QString& Chemin)
{
    {
        const QSignalBlocker bloque(Etude);
        const int ligne = LigneEtude(Chemin);
        // takeItem hands over the item and insertItem gives it back to the list, so a known study
        // moves up instead of appearing twice.
        QListWidgetItem* item = ligne < 0 ? new QListWidgetItem(Chemin) : Etude->takeItem(ligne);
        Etude->insertItem(0, item);
        Etude->setCurrentRow(0);
        // An eleventh study pushes out the last row; takeItem only detaches it, hence the delete.
        while (Etude->count() > MaxEtudes)
            delete Etude->takeItem(Etude->count() - 1);
    }
    EnregistreHisto();
}

void TFo_Saisie::AjouteFichierRecent(const QString& Donnees)
{
    // The list holds questionnaire files, as the operator browses to them.
    const QString etude = ChangeFileExt(QFileInfo(Donnees).absoluteFilePath(), QStringLiteral(".P"));
    // The path was made absolute because the saved list is read again in later runs, perhaps from
    // another current folder.
    AjouteEtudeRecente(FileExists(etude) ? ResolveExistingPath(etude) : etude);
}

void TFo_Saisie::CreePid(const QString& Fichier)
{
    const QString pidx = ChangeFileExt(Fichier, QStringLiteral(".pidx"));
    if (!FileExists(pidx))
        return;
    const QString pid1 = ChangeFileExt(pidx, QStringLiteral(".pid1"));
    if (FileExists(pid1))
        return;
    // The questionnaire outlives the data file bound to it.
    TvultarParam param;
    TvultarSaisie saisie;
    saisie.SetParam(&param);
    param.SetNom(ChangeFileExt(pid1, QStringLiteral(".p")));
    param.SetEstOuvert(true);
    // Without its questionnaire the data file would get a record layout of
    // nothing; say so rather than make it.
    if (!param.EstOuvert())
        throw EFOpenError(
            QStringLiteral("Impossible d'ouvrir le questionnaire %1").arg(param.GetNomFichier()));
    saisie.SetExtension(QStringLiteral("pid1"));
    saisie.Fabrique();
}

// Two flags pair each release with its press: the press raises the flag, the release acts and
// lowers it. Enter in the code box acts on the press instead. Returning true keeps the event from
// the control.
bool TFo_Saisie::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* touche = static_cast<QKeyEvent*>(event);
        if (touche->key() == Qt::Key_Escape && !touche->isAutoRepeat())
            FEchapDansLeDialogue = true;
        if (watched == Etude && EstEntree(touche->key()) && !touche->isAutoRepeat())
            FEntreeDansLaListe = true;
        if (EstBoiteCode(watched) && EstEntree(touche->key())) {
            Garde([this] { OkClick(); });
            return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto* touche = static_cast<QKeyEvent*>(event);
        if (touche->isAutoRepeat())
            break;
        if (touche->key() == Qt::Key_Escape) {
            // Only a stroke pressed here: the release of the Escape that
            // cancelled the browse dialog must not end the program.
            if (!FEchapDansLeDialogue)
                return true;
            FEchapDansLeDialogue = false;
            close();
            return true;
        }
        // The press has already run OkClick.
        if (EstBoiteCode(watched) && EstEntree(touche->key()))
            return true;
        if (watched == Etude && EstEntree(touche->key())) {
            // The release of a stroke pressed elsewhere (the Enter that
            // closed the browse dialog) neither starts nor browses again.
            if (!FEntreeDansLaListe)
                return true;
            // Lowered before the command, which may open a dialog: the release of the Enter that
            // closes it must find the flag down.
            FEntreeDansLaListe = false;
            // The study current in the list is the one Enter starts, as the
            // button does; browsing is for a list with none.
            if (Etude->currentItem() != nullptr)
                Garde([this] { OkClick(); });
            else
                Garde([this] { ParcourirClick(); });
            return true;
        }
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason raison = static_cast<QFocusEvent*>(event)->reason();
        // Opening the drop-down list or switching to another window is not leaving the box; a
        // half-typed number must survive both.
        if (EstBoiteCode(watched) && raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason)
            Garde([this] { CBExit(); });
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
