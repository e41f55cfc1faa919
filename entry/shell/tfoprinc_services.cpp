// Services of the main window other windows and Parts of the entry call:
// the questionnaire language, the password the document asks for, the
// bridges between question numbers and document elements, the information
// text of a question, the reset of the respondent and the correction of an
// added answer.
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tfoprinc.h"
#include "entry/shell/tmarlcxcombobox.h"

#include "entry/shell/numerotationquestions.h"
#include "entry/shell/taskpwd.h"
#include "entry/shell/tdiaenr.h"
#include "platform/messagebox.h"
#include "platform/tclassregistry.h"
#include "platform/tstringlist.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultartexte.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdv.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVariant>

// Three chains meet in this code. The languages opened by OuvreLangues become menu commands and
// combo entries, and both kinds of choice end in ActChangeExecute, which switches the document's
// language and redraws the question. The lookups by question number go through NoQuestionDocument
// and take a negative index to mean that no element was found. The correction of an added answer
// runs from the grid through CorrigeEnrichissement, whose empty result tells the caller to leave
// its row alone.
qint32 TFoPrinc::LeMessageParle(const QString& Texte, const QString& Titre, quint16 Flags)
{
    return ShowMessageBox(Texte, Titre, Flags);
}

void TFoPrinc::Quitter1Click()
{
    close();
}

void TFoPrinc::OuvreLangues(const QStringList& Noms, const QStringList& Codes, qint32 Reference)
{
    // Stored before any selection: ActChangeExecute finds the code here by the tag of the command,
    // so Noms and Codes must be in the same order.
    CodesLangues = Codes;
    if (Noms.isEmpty()) {
        PLangues->hide();
        return;
    }
    for (qint32 i = 0; i < Noms.size(); ++i)
        AjouteLangue(Noms[i], i);
    // Still empty when the window has no "ActLangues" command, since AjouteLangue then adds
    // nothing.
    if (CbLangues->count() == 0)
        return;
    // A Reference out of range falls back to the first language: with three languages, -1 and 3
    // both select entry 0.
    CbLangues->setCurrentIndex(Reference >= 0 && Reference < CbLangues->count() ? Reference : 0);
    // Called outright because setCurrentIndex signals nothing when the index is already current,
    // as 0 is once the first entry is added. A second call for the same language changes nothing.
    CbLanguesChange();
    PLangues->show();
}

void TFoPrinc::AjouteLangue(const QString& Nom, qint32 Index)
{
    // The languages go under the menu of the "Langues" command.
    QAction* langues = Action(QStringLiteral("ActLangues"));
    if (langues == nullptr)
        return;
    // The first language creates the menu, the following ones join it.
    if (langues->menu() == nullptr) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("MenuLangues"));
        langues->setMenu(menu);
    }
    auto* commande = new QAction(Nom, this);
    commande->setObjectName(QStringLiteral("ActLangue%1").arg(Index));
    commande->setProperty("tag", Index);
    commande->setCheckable(true);
    connect(commande, &QAction::triggered, this, Garde([this, commande] { ActChangeExecute(commande); }));
    langues->menu()->addAction(commande);
    lesItemsLng << commande;
    // The entry carries its command, so that a choice in the combo takes the same path as one in
    // the menu.
    CbLangues->addItem(Nom, QVariant::fromValue<QObject*>(commande));
    langues->setEnabled(true);
}

void TFoPrinc::ActChangeExecute(QAction* Commande)
{
    // Null when CbLanguesChange reads an entry that carries no command.
    if (Commande == nullptr)
        return;
    // Triggering has already flipped the tick; the language in use is known
    // by the window.
    if (Commande == LangueCochee) {
        // Without this, choosing the current language again from the menu would leave it unticked.
        Commande->setChecked(true);
        return;
    }
    for (QAction* a : lesItemsLng)
        a->setChecked(false);
    Commande->setChecked(true);
    LangueCochee = Commande;
    FLaListeDeNode->SetTraduire(true);
    const qint32 tag = Commande->property("tag").toInt();
    // A tag with no matching code leaves the active language as it was.
    if (tag >= 0 && tag < CodesLangues.size())
        FLaListeDeNode->SetLangueActive(CodesLangues[tag]);
    // Below 1 no question is on screen, so there is nothing to redraw in the new language.
    if (FQuestion >= 1)
        AfficheQ();
}

void TFoPrinc::CbLanguesChange()
{
    if (CbLangues->currentIndex() < 0)
        return;
    ActChangeExecute(qobject_cast<QAction*>(CbLangues->currentData().value<QObject*>()));
}

void TFoPrinc::DemandeMotDePasse(QString& Password, bool& Accepted, const TLDVNode& Document)
{
    bool parametres = false, saisie = false, traitement = false, utilisateurs = false;
    Document.GetProtections(parametres, saisie, traitement, utilisateurs);
    // Only the entry protection opens the dialogue. Accepted is written on that path alone, so the
    // caller must give it a value beforehand; the typed text is copied even if the dialogue is
    // cancelled.
    if (saisie) {
        TAskPwd dialogue(this);
        Accepted = dialogue.Execute();
        Password = dialogue.Edit1->text();
    } else {
        Password = Document.MotDePasseVultar();
    }
}

qint32 TFoPrinc::NoQuestionDocument(qint32 n)
{
    // With no document loaded, the number is worked out from the questionnaire alone.
    if (!FLaListeDeNode)
        return numerotation::NoQuestionDocument(*FParam, n);
    // A failed lookup is turned into -1, which callers handle as a question without an element.
    try {
        return FLaListeDeNode->NoElementDeQuestion(*FParam, n);
    } catch (...) {
    }
    return -1;
}

qint32 TFoPrinc::IndexObjetDocument(qint32 n)
{
    // The questions of a sub-questionnaire expanded into the document number
    // from 1 again: only the questionnaire's own level answers.
    return FLaListeDeNode ? FLaListeDeNode->IndexOfNoVulQuestion(NoQuestionDocument(n), nullptr) : -1;
}

TObjetDV* TFoPrinc::ElementAffiche(qint32 n)
{
    const qint32 index = IndexObjetDocument(n);
    // The sign is tested first, which also covers the absence of a document: IndexObjetDocument
    // then gives -1 and Count is not called on a null list.
    if (index < 0 || index >= FLaListeDeNode->Count())
        return nullptr;
    return FLaListeDeNode->ElementMontre(FLaListeDeNode->GetObjetDV(index));
}

void TFoPrinc::IndexObjetTableau(qint32 n, const TLDVNode& Document, qint32& Index)
{
    // The number comes from the window's own document or questionnaire and only the search is made
    // in Document, so the index means something only if both number their questions alike.
    Index = Document.IndexOfNoVulQuestion(NoQuestionDocument(n), nullptr);
}

QString TFoPrinc::InformationQuestionDV(qint32 n)
{
    const int index = IndexObjetDocument(n);
    const TObjetDV* element = index >= 0 ? FLaListeDeNode->GetObjetDV(index) : nullptr;
    // It quotes questions as the document numbers them; the window reads
    // them as its questionnaire does.
    return element != nullptr ? FLaListeDeNode->TitreDeReferences(*FParam, element->InformationQuestion(), element)
                              : QString();
}

void TFoPrinc::SignaleBoucle(qint32 Individu)
{
    LeMessageParle(
        QStringLiteral("Incohérence dans le fichier de saisie. Une boucle existe pour l'individu %1. "
                       "Veuillez corriger cet individu manuellement")
            .arg(Individu),
        SCaptionSaisie, MB_OK);
}

void TFoPrinc::ActRAZExecute()
{
    FParam->RAZTotal();
    // A respondent taken up again is dropped with its answers: the next
    // respondent is a new one, appended, not written over it.
    if (FIndiReprise > 0)
        SetIndiReprise(-1);
    // The respondent restarts at its first question.
    FQuestion = 1;
    // ListQ and ListQTheme are restarted together, one entry each, before AfficheQ draws from the
    // new state.
    ListQ = {1};
    ListQTheme = {QString()};
    AfficheQ();
}

void TFoPrinc::ActModEnrichissementExecute()
{
    TSaisieQuali* grille = Action(QStringLiteral("Classique1"))->isChecked() ? SaisieQuali : SaisieQuali2;
    const QString nouveau = CorrigeEnrichissement(grille->Row(), grille->RowCount());
    // Empty after a cancel, a refusal or a row that cannot be corrected: the label in the grid
    // then stays.
    if (!nouveau.isEmpty())
        grille->SetLibelle(grille->Row(), nouveau);
}

QString TFoPrinc::CorrigeEnrichissement(qint32 r, qint32 lignes)
{
    auto* q = dynamic_cast<TvultarQuali*>(FParam->GetQuestionLien(FQuestion));
    // Rows from DebutEnr up to the one before the last can be corrected: with DebutEnr at 5 and 9
    // rows, 5 to 7 pass and 8 is refused.
    if (q == nullptr || !q->Enrichie || r < q->DebutEnr || r >= lignes - 1)
        return QString();
    const TStringList& libelles = q->Getreponses();
    // The grid row serves directly as the index in the list of answers.
    const QString ancien = r < libelles.Count() ? libelles[r] : QString();
    TDiaEnr dialogue(this);
    dialogue.setWindowTitle(QStringLiteral("Correction de la modalité enrichie"));
    dialogue.Label1->setText(QStringLiteral("Correction de l'enrichissement"));
    if (!dialogue.Execute(ancien))
        return QString();
    QString nouveau = dialogue.Edit1->text();
    // Each exit from the block below must call DeBlockEnrichi, hence the catch that lifts it and
    // throws again.
    FParam->BlockEnrichi();
    try {
        if (!q->ModifierEnrichissement(ancien, nouveau)) {
            LeMessageParle(
                QStringLiteral("Impossible de modifier la réponse car elle est déjà présente dans la "
                               "liste des réponses."),
                SCaptionSaisie, MB_OK);
            // Cleared so that the caller does not show a text the question has refused.
            nouveau.clear();
        }
    } catch (...) {
        FParam->DeBlockEnrichi();
        throw;
    }
    FParam->DeBlockEnrichi();
    FParam->SauverEnrichissement();
    return nouveau;
}

void TFoPrinc::AfficherRTexte()
{
    auto* q = dynamic_cast<TvultarTexte*>(FParam->GetQuestion(FQuestion));
    if (q == nullptr)
        return;
    // The width adds up the question and the linked text questions right after it, stopping at the
    // first that is not text or not linked: 200 followed by linked 200 and 100 gives 500.
    qint32 largeur = q->Champ;
    for (qint32 k = FQuestion + 1; k <= FParam->NBChamps(); ++k) {
        auto* suite = dynamic_cast<TvultarTexte*>(FParam->GetQuestion(k));
        if (suite == nullptr || !suite->isLink())
            break;
        largeur += suite->Champ;
    }
    QString legende = PaBasDroite->text();
    // The caption holds the figure to be replaced, 255 being looked for before 254. Only its first
    // occurrence changes, and a caption with neither is left as it is.
    const QString cherche =
        legende.contains(QStringLiteral("255")) ? QStringLiteral("255") : QStringLiteral("254");
    const qsizetype p = legende.indexOf(cherche);
    if (p >= 0) {
        legende.replace(p, cherche.size(), QString::number(largeur));
        PaBasDroite->setText(legende);
    }
}
