/*
 * Keeps a floating card of chosen questions and their answers beside the main window, and lets the
 * answers be changed there. Init builds a title and a field for each question and stores its
 * number in the "Tag" property, through which the later methods find the question again. MAJ
 * reloads the answers and shows the card only on the questions that call for it. BtnModifierClick
 * unlocks the fields, and BtnValiderClick locks them and writes them back. Ficone records that the
 * card was put away and overrides MAJ's wish to show it.
 */
#include "entry/shell/tinfoquest.h"

#include "entry/options/tlafichesignaletique.h"
#include "entry/shell/tfoprinc.h"
#include "platform/gardecommande.h"
#include "platform/tstringlist.h"
#include "questionnaire/enrichissements.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>

#include <algorithm>
#include <exception>

// The activated signal comes from the user's picks and not from setCurrentIndex, so SetReponse can
// restore the old answer here without setting off this handler again.
TMonCombo::TMonCombo(QWidget* parent) : QComboBox(parent)
{
    // A read-only question refuses the pick, as its edit would refuse typing.
    connect(this, &QComboBox::activated, this, [this] {
        if (ReadOnly)
            SetReponse(DefValeur);
    });
}

void TMonCombo::SetReponse(const QString& Texte)
{
    const int i = findText(Texte, Qt::MatchExactly);
    // A text missing from the list gives -1, which clears the selection; an editable combo still
    // shows it through setEditText.
    setCurrentIndex(i);
    if (isEditable())
        setEditText(Texte);
    // Remembered even when the list lacks it, as this is the answer a refused pick goes back to.
    DefValeur = Texte;
}

TInfoQuest::TInfoQuest(TFoPrinc& Principale)
    : QWidget(&Principale, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      FPrincipale(Principale)
{
    setObjectName(QStringLiteral("InfoQuest"));
    setWindowTitle(QStringLiteral("Fiche Signalétique"));
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // Created without a parent because setWidget hands it over to the scroll area.
    Contenu = new QWidget;
    ScrollBox1->setWidget(Contenu);
    BtnModifier = new QPushButton(QStringLiteral("&Modifier"), Contenu);
    BtnModifier->setObjectName(QStringLiteral("BtnModifier"));
    BtnValider = new QPushButton(QStringLiteral("&Valider"), Contenu);
    BtnValider->setObjectName(QStringLiteral("BtnValider"));
    BtnValider->hide();
    for (QPushButton* b : {BtnModifier, BtnValider})
        b->resize(75, 25);
    connect(BtnModifier, &QPushButton::clicked, this, CommandeGardee(this, &TInfoQuest::BtnModifierClick));
    connect(BtnValider, &QPushButton::clicked, this, CommandeGardee(this, &TInfoQuest::BtnValiderClick));
}

void TInfoQuest::Init(const TLaFicheSignaletique& Definition)
{
    setWindowTitle(Definition.Titre);
    QuestionsAutorises.clear();
    for (int i = 0; i < Definition.LesQuestionDeclenchant.Count(); ++i)
        QuestionsAutorises << Definition.LesQuestionDeclenchant.GetEntier(i);
    FAncre = Definition.Position;
    TvultarParam* param = FPrincipale.Param();
    for (int i = 0; i < Definition.QuestionAffiche.Count(); ++i) {
        const qint32 q = Definition.QuestionAffiche.GetEntier(i);
        auto* titre = new QLabel(Definition.LesTitreQuestion.value(i), Contenu);
        titre->setProperty("Tag", q);
        titre->adjustSize();
        titre->installEventFilter(this);
        LesTitres << titre;
        const bool lectureSeule = Definition.LesQuestionModifiable.IndexOf(q) < 0;
        TVultarQuestion* question = param != nullptr ? param->GetQuestion(q) : nullptr;
        QWidget* valeur = nullptr;
        // The cast also fails on a null question, which therefore gets a plain line edit.
        if (auto* ferme = dynamic_cast<TvultarQuali*>(question)) {
            auto* combo = new TMonCombo(Contenu);
            const TStringList& reponses = ferme->Getreponses();
            for (int r = 0; r < reponses.Count(); ++r)
                combo->addItem(reponses[r]);
            combo->ReadOnly = lectureSeule;
            // Answers added during entry may be typed in.
            combo->setEditable(Enrichissements::EstEnrichie(ferme));
            valeur = combo;
        } else {
            auto* edit = new QLineEdit(Contenu);
            edit->setReadOnly(lectureSeule);
            edit->resize(121, edit->sizeHint().height());
            valeur = edit;
        }
        valeur->setProperty("Tag", q);
        // Every field starts locked until BtnModifierClick; the read-only mark set above is
        // separate and still holds after that.
        valeur->setEnabled(false);
        if (qobject_cast<QComboBox*>(valeur))
            valeur->resize(valeur->sizeHint());
        LesObjects << valeur;
    }

    // Titles and fields are placed in two passes with the same step of 25, which keeps each pair
    // level. Three visible rows put the titles at 20, 45 and 70, the fields 4 pixels higher, and
    // the buttons at 95.
    int largeurTitres = 0, largeurValeurs = 0, yTitre = 20, yValeur = 16, visibles = 0;
    for (QLabel* l : LesTitres)
        largeurTitres = std::max(largeurTitres, l->width());
    for (QLabel* l : LesTitres)
        if (!l->isHidden()) {
            l->move(18, yTitre);
            yTitre += 25;
        }
    for (QWidget* w : LesObjects) {
        largeurValeurs = std::max(largeurValeurs, w->width());
        if (!w->isHidden()) {
            w->move(largeurTitres + 40, yValeur);
            yValeur += 25;
            ++visibles;
        }
    }
    const int yBoutons = 20 + 25 * visibles;
    // Titles 100 wide and fields 121 wide ask for 281 pixels. Only the window is limited by
    // MaxWidth and MaxHeight; Contenu keeps its full size, so the scroll area can reach what does
    // not fit.
    const int largeur = std::min(MaxWidth, largeurTitres + largeurValeurs + 60);
    const int hauteur = std::min(yBoutons + 45, MaxHeight);
    const int gauche = largeur - BtnValider->width() - 20;
    BtnValider->move(gauche, yBoutons);
    // Both buttons share one spot, since only one of them is shown at a time.
    BtnModifier->move(gauche, yBoutons);
    Contenu->resize(std::max(largeur, largeurTitres + largeurValeurs + 60), yBoutons + 45);
    setFixedSize(largeur, hauteur);
    ScrollBox1->setGeometry(0, 0, largeur, hauteur);
    Place();
}

// Puts the questions' current answers into the fields, replacing any text typed but not yet
// validated. The result tells whether the card applies to the current question, and stays true
// when Ficone keeps it hidden.
bool TInfoQuest::MAJ()
{
    TvultarParam* param = FPrincipale.Param();
    for (QLabel* l : LesTitres)
        l->show();
    for (QWidget* w : LesObjects) {
        w->show();
        TVultarQuestion* q = param != nullptr ? param->GetQuestion(w->property("Tag").toInt()) : nullptr;
        // A field whose question is null is emptied rather than left with its old text.
        const QString texte = q != nullptr ? q->GetAsString() : QString();
        if (auto* combo = qobject_cast<TMonCombo*>(w))
            combo->SetReponse(texte);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->setText(texte);
    }
    Place();
    const bool montrer = !LesTitres.isEmpty() && QuestionsAutorises.contains(FPrincipale.Question());
    setVisible(montrer && !Ficone);
    return montrer;
}

void TInfoQuest::SetIcone(bool Value)
{
    Ficone = Value;
    if (Value)
        hide();
    else
        MAJ();
}

void TInfoQuest::SetAncre(qint32 Value)
{
    FAncre = Value;
    Place();
}

// Uses the card's own size for the right and bottom corners, so it must run after any change of
// size, as Init does. An anchor outside 0 to 3 leaves the card where it is.
void TInfoQuest::Place()
{
    const TFoPrinc& m = FPrincipale;
    int haut = m.PC->mapTo(&m, QPoint(0, 0)).y() + 32;
    if (QAction* barre = m.Action(QStringLiteral("BarreOutils1")); barre != nullptr && barre->isChecked())
        haut += m.Panel9->height();
    // With a main window 700 high, a card of 200 and a PaBasGauche of 25, the card's top is at
    // 460, which leaves 15 pixels above that panel.
    const int bas = m.height() - height() - m.PaBasGauche->height() - 15;
    const int gauche = 12;
    const int droite = m.width() - width() - 15;
    QPoint coin;
    switch (FAncre) {
    case 0:
        coin = {gauche, haut};
        break;
    case 1:
        coin = {droite, haut};
        break;
    case 2:
        coin = {gauche, bas};
        break;
    case 3:
        coin = {droite, bas};
        break;
    default:
        return;
    }
    // Relative to the main window wherever it stands on the screen.
    move(m.mapToGlobal(coin));
}

void TInfoQuest::BtnModifierClick()
{
    // Read-only fields are enabled too, but still refuse changes through their own read-only mark.
    for (QWidget* w : LesObjects)
        w->setEnabled(true);
    BtnModifier->hide();
    BtnValider->show();
}

void TInfoQuest::BtnValiderClick()
{
    TvultarParam* param = FPrincipale.Param();
    for (QWidget* w : LesObjects) {
        // Locking comes before the null test so that a field without a question is locked as well.
        w->setEnabled(false);
        TVultarQuestion* q = param != nullptr ? param->GetQuestion(w->property("Tag").toInt()) : nullptr;
        if (q == nullptr)
            continue;
        // Init makes only combos and line edits, which is what allows the static_cast in the
        // second case.
        const QString texte = qobject_cast<QComboBox*>(w) ? static_cast<QComboBox*>(w)->currentText()
                                                          : static_cast<QLineEdit*>(w)->text();
        // A value its question refuses is dropped; the others still go.
        try {
            q->SetString(texte);
        } catch (const std::exception&) {
        }
    }
    BtnModifier->show();
    BtnValider->hide();
}

void TInfoQuest::closeEvent(QCloseEvent* event)
{
    // The close is refused and turned into the icon state, so the card keeps its content and MAJ
    // will not bring it back before SetIcone(false).
    event->ignore();
    SetIcone(true);
}

bool TInfoQuest::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Init installs this filter on the titles: a double click on one makes its question the
        // current one and displays it. Returning true keeps the event from the label.
        if (auto* titre = qobject_cast<QLabel*>(watched); titre != nullptr && LesTitres.contains(titre)) {
            FPrincipale.SetQuestion(titre->property("Tag").toInt());
            FPrincipale.AfficheQ();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
