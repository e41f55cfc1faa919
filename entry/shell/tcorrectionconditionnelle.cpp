/*
 * Asks for a question and a value that its answer must have. Execute reads the questionnaire that
 * goes with the data file, lists its screens and runs the dialogue. ChoisitQuestion shows the one
 * value control that suits the question's type, and Valeur later finds the value by looking at
 * which control was left shown. The visibility of the three controls is therefore the only record
 * of the kind of value, and at most one may be shown.
 */
#include "entry/shell/tcorrectionconditionnelle.h"

#include "entry/shell/boutonsdialogue.h"
#include "entry/shell/lecturecorrection.h"
#include "platform/gardecommande.h"
#include "platform/winpath.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"

#include <cmath>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

TCorrectionConditionnelle::TCorrectionConditionnelle(QWidget* parent)
    : QDialog(parent), Param1(std::make_unique<TvultarParam>())
{
    setObjectName(QStringLiteral("CorrectionConditionnelle"));
    setWindowTitle(QStringLiteral("Correction conditionnelle"));
    auto* mise = new QGridLayout(this);
    mise->addWidget(new QLabel(QStringLiteral("Question :"), this), 0, 0);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    mise->addWidget(ComboBox1, 0, 1);
    Label2 = new QLabel(QStringLiteral("Réponse :"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    mise->addWidget(Label2, 1, 0);
    // The three value controls share one place, one shown at a time.
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox2, Edit1, SpinEdit1}) {
        mise->addWidget(w, 1, 1);
        w->hide();
    }
    auto* boutons = LigneOKAnnuler(this, OKBtn, CancelBtn);
    mise->addLayout(boutons, 2, 0, 1, 2);
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(1); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    connect(ComboBox1, &QComboBox::activated, this,
            [this](int a) { GardeCommande([this, a] { ChoisitQuestion(a); }); });
}

TCorrectionConditionnelle::~TCorrectionConditionnelle() = default;

bool TCorrectionConditionnelle::Execute(const QString& Nom)
{
    // The questionnaire is closed before its name and language setting change, and opened again
    // only once both are in place.
    Param1->SetEstOuvert(false);
    Param1->SetNom(ChangeFileExt(Nom, QString()));
    Param1->SetChargerLesLangues(false);
    Param1->SetEstOuvert(true);
    ComboBox1->clear();
    // A questionnaire that did not open counts as having no screens: the dialogue still runs, with
    // an empty question list.
    const qint32 ecrans = Param1->EstOuvert() ? Param1->NbVraiChamps() : 0;
    for (qint32 i = 1; i <= ecrans; ++i) {
        TVultarQuestion* q = Param1->GetQuestionLien(i);
        // A screen without a question keeps an entry with its number alone. Skipping it would
        // shift the later entries and break the rule that index 2 is screen 3.
        ComboBox1->addItem(QString::number(i) + QStringLiteral(" - ") +
                           (q != nullptr ? lecturecorrection::PremiereLigneTitre(*q) : QString()));
    }
    if (ComboBox1->count() > 0) {
        ComboBox1->setCurrentIndex(0);
        // Setting the index from code does not emit activated, so the value control for the first
        // question has to be chosen here.
        ChoisitQuestion(0);
    }
    const bool ok = exec() == 1;
    // Valeur reads only the widgets, so it can still be called after the questionnaire is closed.
    Param1->SetEstOuvert(false);
    return ok;
}

void TCorrectionConditionnelle::ChoisitQuestion(int a)
{
    if (a < 0 || a >= ComboBox1->count())
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox2, Edit1, SpinEdit1})
        w->hide();
    Label2->setEnabled(true);
    TVultarQuestion* q = Param1->GetQuestionLien(a + 1);
    // The type of the question decides the control. A null question fails every cast and ends in
    // the last branch.
    if (auto* ferme = dynamic_cast<TvultarQuali*>(q)) {
        ComboBox2->clear();
        const TStringList& libelles = ferme->Getreponses();
        for (qint32 i = 0; i < libelles.Count(); ++i)
            ComboBox2->addItem(libelles[i]);
        ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
        ComboBox2->show();
    } else if (auto* nombre = dynamic_cast<TvultarQuanti*>(q)) {
        // The spin box takes integers, while the bounds are doubles: 9.4 becomes 9 and 1e12
        // becomes 2147483647. Limiting before the cast matters, because converting a double
        // outside the integer's range is undefined.
        const auto borne = [](double v) {
            return qint32(qBound(-2147483647.0, std::round(v), 2147483647.0));
        };
        SpinEdit1->setRange(borne(nombre->Min), borne(nombre->max));
        SpinEdit1->show();
    } else if (dynamic_cast<TvultarHeure*>(q) != nullptr || dynamic_cast<TvultarDate*>(q) != nullptr ||
               dynamic_cast<TvultarTexte*>(q) != nullptr) {
        Edit1->show();
    } else {
        // No control suits this question: all three stay hidden and the greyed label shows that no
        // value is expected.
        Label2->setEnabled(false);
    }
}

QString TCorrectionConditionnelle::Valeur() const
{
    // isHidden tells whether the control itself was hidden. isVisible would not do: it is false
    // for every control once the dialogue has closed, which is when a caller normally reads the
    // value.
    if (!ComboBox2->isHidden())
        return ComboBox2->currentText();
    if (!SpinEdit1->isHidden())
        return QString::number(SpinEdit1->value());
    return Edit1->text();
}
