/*
 * Builds a group of respondents and a group of questions in one dialogue that switches between two
 * modes. In each mode the drop-down holds the key, the left list the entries still available with
 * their answers, and the right list those chosen. ChangeMode saves the widgets into the TSL lists
 * of the mode being left and refills them for the other, so Question must always match what the
 * widgets show. Entries are plain texts, and the number at their head is what identifies them when
 * the key changes. The study stays open while Execute runs, because each new key reads answers
 * again.
 */
#include "entry/shell/tcorrectionmulti.h"

#include "platform/gardecommande.h"

#include "entry/options/tbouclelongue.h"
#include "entry/shell/lecturecorrection.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* BoutonMulti(QWidget* parent, const char* nom, const QString& texte)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QString::fromLatin1(nom));
    return b;
}

// Takes every entry in display order, whether selected or not.
QStringList EntreesListeMulti(const QListWidget* liste)
{
    QStringList entrees;
    for (int i = 0; i < liste->count(); ++i)
        entrees << liste->item(i)->text();
    return entrees;
}

} // namespace

TCorrectionmulti::TCorrectionmulti(QWidget* parent)
    : QDialog(parent), Param1(std::make_unique<TvultarParam>()), Saisie1(std::make_unique<TvultarSaisie>())
{
    setObjectName(QStringLiteral("Correctionmulti"));
    setWindowTitle(QStringLiteral("Correction sur un groupe"));
    Saisie1->SetParam(Param1.get());
    auto* mise = new QGridLayout(this);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // Free text may be typed but never becomes an entry: each entry must start with a real
    // respondent or question number.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    mise->addWidget(Label3, 0, 0);
    mise->addWidget(ComboBox1, 0, 1, 1, 2);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    mise->addWidget(Label1, 1, 0);
    mise->addWidget(Label2, 1, 2);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    for (QListWidget* l : {ListBox1, ListBox2})
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mise->addWidget(ListBox1, 2, 0);
    mise->addWidget(ListBox2, 2, 2);
    auto* fleches = new QVBoxLayout;
    SpeedButton1 = BoutonMulti(this, "SpeedButton1", QStringLiteral(">"));
    SpeedButton2 = BoutonMulti(this, "SpeedButton2", QStringLiteral("<"));
    SpeedButton3 = BoutonMulti(this, "SpeedButton3", QStringLiteral(">>"));
    SpeedButton4 = BoutonMulti(this, "SpeedButton4", QStringLiteral("<<"));
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4})
        fleches->addWidget(b);
    mise->addLayout(fleches, 2, 1);
    auto* boutons = new QHBoxLayout;
    Button1 = BoutonMulti(this, "Button1", QStringLiteral("Individus"));
    Button2 = BoutonMulti(this, "Button2", QStringLiteral("Questions"));
    OKBtn = BoutonMulti(this, "OKBtn", QStringLiteral("OK"));
    OKBtn->setDefault(true);
    CancelBtn = BoutonMulti(this, "CancelBtn", QStringLiteral("Annuler"));
    boutons->addWidget(Button1);
    boutons->addWidget(Button2);
    boutons->addStretch();
    boutons->addWidget(OKBtn);
    boutons->addWidget(CancelBtn);
    mise->addLayout(boutons, 3, 0, 1, 3);

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Deplace(ListBox1, ListBox2, true, false); });
    // The two buttons that give entries back pass true last, so these are taken from the bottom
    // up.
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { Deplace(ListBox2, ListBox1, true, true); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { Deplace(ListBox1, ListBox2, false, false); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { Deplace(ListBox2, ListBox1, false, true); });
    connect(Button1, &QPushButton::clicked, this, [this] { ChangeMode(false); });
    connect(Button2, &QPushButton::clicked, this, [this] { ChangeMode(true); });
    // This signal also fires when code fills the drop-down or changes its text; FChargement keeps
    // EntreMode's own changes from rebuilding the lists.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, CommandeGardee(this, [this] {
                if (!FChargement)
                    ComboBox1Change();
            }));
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
}

TCorrectionmulti::~TCorrectionmulti()
{
    lecturecorrection::FermeEtude(*Param1, *Saisie1);
}

bool TCorrectionmulti::Execute(const QString& Nom)
{
    bool resultat = false;
    try {
        if (!lecturecorrection::OuvreEtude(*Param1, *Saisie1, Nom))
            throw std::runtime_error("data file");
        Question = true;
        EntreMode();
        // On OK only the mode on screen still has its choice in the widgets; the other was saved
        // when it was left. If the user never switched, TSL2 is not written here.
        if (exec() == 1) {
            (Question ? TSL4 : TSL2) = EntreesListeMulti(ListBox2);
            resultat = true;
        }
    } catch (...) {
        resultat = false;
    }
    lecturecorrection::FermeEtude(*Param1, *Saisie1);
    return resultat;
}

void TCorrectionmulti::ChangeMode(bool question)
{
    // The mode already shown needs no saving or refilling.
    if (question == Question)
        return;
    // The order matters: QuitteMode uses the old value of Question to pick the lists to save into,
    // and EntreMode clears the widgets.
    QuitteMode();
    Question = question;
    EntreMode();
}

void TCorrectionmulti::QuitteMode()
{
    // The drop-down text always comes first, so a saved left list is never empty, even when every
    // entry has moved right. EntreMode relies on this to tell a saved mode from one not yet
    // visited.
    QStringList gauche{ComboBox1->currentText()};
    gauche << EntreesListeMulti(ListBox1);
    (Question ? TSL3 : TSL1) = gauche;
    (Question ? TSL4 : TSL2) = EntreesListeMulti(ListBox2);
}

void TCorrectionmulti::EntreMode()
{
    Button2->setEnabled(!Question);
    Button1->setEnabled(Question);
    Label1->setText(Question ? QStringLiteral("Questions à sélectionner : ")
                             : QStringLiteral("Individus à sélectionner : "));
    Label3->setText(Question ? QStringLiteral("Individu : ") : QStringLiteral("Question : "));
    Label2->setText(Question ? QStringLiteral("Questions sélectionnées : ")
                             : QStringLiteral("Individus sélectionnés : "));
    // From here to the end the drop-down changes several times; without the flag each change would
    // rebuild the lists from a half-filled state.
    FChargement = true;
    ComboBox1->clear();
    if (Question) {
        TBoucleLongue boucle(Saisie1->NbIndividus());
        for (qint32 r = 1; r <= Saisie1->NbIndividus(); ++r) {
            boucle.Avance(r);
            ComboBox1->addItem(QString::number(r));
        }
    } else {
        // Skipped questions leave gaps in the numbers: without question 2 the entries read 1, 3,
        // 4. The number must therefore come from the entry's text, not from its position.
        for (qint32 i = 1; i <= Param1->NBChamps(); ++i) {
            TVultarQuestion* q = Param1->GetQuestion(i);
            if (q != nullptr && !lecturecorrection::EstTexteLie(q))
                ComboBox1->addItem(QString::number(i) + QStringLiteral(" - ") +
                                   lecturecorrection::PremiereLigneTitre(*q));
        }
    }
    const QStringList& gauche = Question ? TSL3 : TSL1;
    const QStringList& droite = Question ? TSL4 : TSL2;
    ListBox1->clear();
    ListBox2->clear();
    if (!gauche.isEmpty()) {
        // A saved list of "4", A, B puts 4 back in the drop-down and A and B on the left, with no
        // answers read again.
        ComboBox1->setEditText(gauche.first());
        ListBox1->addItems(gauche.mid(1));
        ListBox2->addItems(droite);
    } else {
        // First visit to this mode: the first key is chosen before EntreesGauche, which reads it
        // from the drop-down.
        ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
        ListBox1->addItems(EntreesGauche());
    }
    FChargement = false;
}

int TCorrectionmulti::CleChoisie() const
{
    // Returns 0 for an unknown text and for an empty drop-down alike, so the caller checks for
    // entries first.
    const int i = ComboBox1->findText(ComboBox1->currentText(), Qt::MatchExactly);
    return i < 0 ? 0 : i;
}

QStringList TCorrectionmulti::EntreesGauche()
{
    QStringList entrees;
    if (ComboBox1->count() == 0)
        return entrees;
    const QString cle = ComboBox1->itemText(CleChoisie());
    if (Question) {
        // Loads the respondent's answers into the questions, which the loop then reads.
        Saisie1->SetIndividu(cle.toInt());
        for (qint32 i = 1; i <= Param1->NBChamps(); ++i) {
            TVultarQuestion* q = Param1->GetQuestion(i);
            if (q == nullptr || lecturecorrection::EstTexteLie(q))
                continue;
            entrees << QString::number(i) + QStringLiteral(" - ") +
                           lecturecorrection::PremiereLigneTitre(*q) + QStringLiteral(" : ") +
                           lecturecorrection::ReponseTexte(*q);
        }
    } else {
        const qint32 question = lecturecorrection::NumeroEntree(cle);
        TBoucleLongue boucle(Saisie1->NbIndividus());
        for (qint32 r = 1; r <= Saisie1->NbIndividus(); ++r) {
            boucle.Avance(r);
            // Each respondent is loaded in turn, and the study is left on the last one. Questions
            // mode is not disturbed, as it loads its own respondent every time.
            Saisie1->SetIndividu(r);
            TVultarQuestion* q = Param1->GetQuestion(question);
            // A missing question still gives an entry for the respondent, with the number and no
            // answer.
            entrees << QString::number(r) + QStringLiteral(" - ") +
                           (q != nullptr ? lecturecorrection::ReponseTexte(*q) : QString());
        }
    }
    return entrees;
}

// Rebuilds both lists for the new key while keeping the choice. If "5 - Age : 32" was chosen and
// the new respondent answered 47, "5 - Age : 47" leaves the left list and takes its place on the
// right.
void TCorrectionmulti::ComboBox1Change()
{
    QStringList gauche = EntreesGauche();
    QList<QPair<qint32, QString>> gardees;
    for (const QString& entree : EntreesListeMulti(ListBox2)) {
        // Compares the whole text before the first hyphen, so 1 does not match 12, and hyphens in
        // a title or an answer have no effect.
        const QString numero = entree.section(QLatin1Char('-'), 0, 0).trimmed();
        for (qsizetype i = 0; i < gauche.size(); ++i)
            if (gauche[i].section(QLatin1Char('-'), 0, 0).trimmed() == numero) {
                // The entry is removed from the list being searched, so the search must stop at
                // once. A chosen entry whose number is not found on the left is dropped.
                const QString prise = gauche.takeAt(i);
                gardees << qMakePair(lecturecorrection::NumeroEntree(prise), prise);
                break;
            }
    }
    // Sorted by number and not as text, so 2 comes before 10. The order in which entries had been
    // moved is lost.
    std::stable_sort(gardees.begin(), gardees.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    ListBox1->clear();
    ListBox1->addItems(gauche);
    ListBox2->clear();
    for (const auto& g : gardees)
        ListBox2->addItem(g.second);
}

// Moves the selected entries, or all of them, to the end of the other list. The texts are copied
// before any row is removed.
void TCorrectionmulti::Deplace(QListWidget* depuis, QListWidget* vers, bool selectionSeule, bool depuisLeBas)
{
    QList<int> lignes;
    for (int i = 0; i < depuis->count(); ++i)
        if (!selectionSeule || depuis->item(i)->isSelected())
            lignes << i;
    // Reverses the order of arrival: A, B, C taken back together are added as C, B, A.
    if (depuisLeBas)
        std::reverse(lignes.begin(), lignes.end());
    QStringList textes;
    for (int i : lignes)
        textes << depuis->item(i)->text();
    // Rows are removed from the highest down, whatever the order above: removing row 0 before row
    // 2 would make the latter row 1. takeItem gives up ownership, hence the delete.
    std::sort(lignes.begin(), lignes.end(), std::greater<int>());
    for (int i : lignes)
        delete depuis->takeItem(i);
    vers->addItems(textes);
}
