// The gauge of a closed question and the slider of a numeric question.
#include "entry/shell/tfoprinc.h"

#include "base/numberfunctions.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquanti.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/tdvquanti.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QSlider>
#include <QStackedWidget>

#include <cmath>
#include <limits>

namespace {

// The slider's steps are whole numbers; bounds beyond them are cut.
qint32 PasEchelle(double valeur)
{
    // Both ends use 2147483647, so 3e9 becomes 2147483647 and -3e9 becomes -2147483647. The cut
    // comes before the narrowing, which could not hold such values.
    const double borne = double(std::numeric_limits<qint32>::max());
    return qint32(std::llround(qBound(-borne, valeur, borne)));
}

// Elements keep 0 (older files) or minus infinity for "no default".
bool DefautEchelleDefini(double defaut)
{
    return defaut != 0 && std::isfinite(defaut);
}

// Entering the slider shows its thumb.
class FiltreEntreeEchelle : public QObject
{
public:
    // The window is the parent as well as the target, so it deletes the filter and no caller has
    // to keep a pointer to it.
    explicit FiltreEntreeEchelle(TFoPrinc& fenetre) : QObject(&fenetre), FFenetre(fenetre) {}

protected:
    // It only watches: the event goes on to the base class, which lets it through, so the slider
    // still takes the focus or the click.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
            FFenetre.EchellePourNumEnter();
        return QObject::eventFilter(watched, event);
    }

private:
    TFoPrinc& FFenetre;
};

} // namespace

// Builds one widget set on the gauge page of each notebook: TrackBar1 in Nb for AfficheJauge,
// EchellePourNum in Nb2 for AfficheEchelle, which also places the two bound labels left unplaced
// here.
void TFoPrinc::CreeComposantsJauge()
{
    QWidget* page = Nb->widget(PageJauge);
    TrackBar1 = new QSlider(Qt::Horizontal, page);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setRange(0, 100);
    TrackBar1->setGeometry(20, 30, 300, 30);
    Label4 = new QLabel(page);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->move(20, 65);
    Label5 = new QLabel(page);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->move(280, 65);

    QWidget* page2 = Nb2->widget(PageJauge);
    EchellePourNum = new QSlider(Qt::Horizontal, page2);
    EchellePourNum->setObjectName(QStringLiteral("EchellePourNum"));
    EchellePourNum->setGeometry(20, 20, 400, 35);
    LabelMin = new QLabel(page2);
    LabelMin->setObjectName(QStringLiteral("LabelMin"));
    LabelMax = new QLabel(page2);
    LabelMax->setObjectName(QStringLiteral("LabelMax"));
    LaUnit3 = new QLabel(page2);
    LaUnit3->setObjectName(QStringLiteral("LaUnit3"));
    LaUnit3->hide();
    EchellePourNum->installEventFilter(new FiltreEntreeEchelle(*this));
    // A value changed without focus or click shows the thumb too. AfficheEchelle raises the flag
    // before its own setRange and setValue, so those changes stop here.
    connect(EchellePourNum, &QSlider::valueChanged, this, [this] {
        if (FPouceEchelleVisible)
            return;
        EchellePourNumEnter();
    });
}

void TFoPrinc::AfficheJauge(TVultarQuestion* Q)
{
    Nb->setCurrentIndex(PageJauge);
    Nb2->setCurrentIndex(PageJauge);
    const TStringList& reponses = Q->Getreponses();
    const qint32 n = reponses.Count();
    // The 100 steps are shared out in whole numbers: with 4 answers the step is 25 and answer 3
    // stands at 75. An empty list gives 0 and avoids the division.
    TrackBar1->setValue(n > 0 ? (TrackBar1->maximum() / n) * Q->GetAsInteger() : 0);
    Label4->setText(n > 0 ? reponses[0] : QString());
    Label4->adjustSize();
    Label5->setText(n > 0 ? reponses[n - 1] : QString());
    Label5->adjustSize();
}

void TFoPrinc::EchellePourNumEnter()
{
    FPouceEchelleVisible = true;
    EchellePourNum->setStyleSheet(QString());
}

// Returns false, with the pages untouched, when the question is not numeric, its element asks for
// the normal presentation or NouvelAffichage is off.
bool TFoPrinc::AfficheEchelle(TVultarQuestion* Q)
{
    auto* quanti = dynamic_cast<TvultarQuanti*>(Q);
    const auto* element =
        quanti != nullptr ? dynamic_cast<const TDVQuanti*>(ElementAffiche(FQuestion)) : nullptr;
    if (element == nullptr || element->PresentationSaisie() == TNTSTypeSaisieQuanti::tsNormal ||
        !NouvelAffichage)
        return false;
    Nb->setCurrentIndex(PageJauge);
    Nb2->setCurrentIndex(PageJauge);
    const TNTSTypeSaisieQuanti sorte = element->PresentationSaisie();
    EchellePourNum->setTickPosition(sorte == TNTSTypeSaisieQuanti::tsCursor1   ? QSlider::TicksBelow
                                    : sorte == TNTSTypeSaisieQuanti::tsCursor2 ? QSlider::TicksAbove
                                                                               : QSlider::TicksBothSides);
    const TStxQuanti* sq = Q->VoirQuanti();
    LaUnit3->setVisible(sq != nullptr);
    if (sq != nullptr) {
        LaUnit3->setText(sq->Unite);
        LaUnit3->adjustSize();
        LaUnit3->move(LaUnit3->x(), sorte == TNTSTypeSaisieQuanti::tsCursor1 ? 55 : 65);
    }
    // The slider holds whole numbers, so values are scaled by the decimals: with Decimal at 2,
    // bounds 0 and 5 become 0 and 500, and 2.5 stands at 250.
    const double s = std::pow(10.0, quanti->Decimal);
    const qint32 maximum = PasEchelle(s * quanti->max);
    const qint32 minimum = PasEchelle(s * quanti->Min);
    // The entry handler stays quiet while the bounds and the start move.
    FPouceEchelleVisible = true;
    EchellePourNum->setRange(minimum, maximum);
    // Subtracted in 64 bits, since two cut bounds can lie 4294967294 apart. Fewer than ten steps
    // give 0, replaced by 1 below.
    const qint32 frequence = qint32((qint64(maximum) - minimum) / 10);
    EchellePourNum->setTickInterval(frequence == 0 ? 1 : frequence);

    const bool sansReponse = Q->Fnc || Q->GetNSP();
    const bool defaut = FFichierFGE && DefautEchelleDefini(element->Defaut());
    double valeur = Q->GetAsreal();
    // An unanswered question starts on its default or, failing one, halfway: 5 between 0 and 10.
    if (sansReponse)
        valeur = defaut ? element->Defaut() : (quanti->Min + quanti->max) / 2;
    EchellePourNum->setValue(PasEchelle(s * valeur));

    const QFontMetrics mesure(Pb_0->font());
    const QRect r = EchellePourNum->geometry();
    // Centres a bound's label under one end of the slider: a text 30 wide placed at x 20 starts at
    // 5.
    const auto place = [&](QLabel* l, double v, qint32 x) {
        l->setText(ReelVersTexteVariant(v));
        l->adjustSize();
        l->move(x - mesure.horizontalAdvance(l->text()) / 2, r.bottom() + 2);
    };
    place(LabelMin, quanti->Min, r.left());
    place(LabelMax, quanti->max, r.right());

    const TStxQuestionP* qp = Q->VoirQuestion();
    const bool obligatoire = qp != nullptr && qp->Obligatoire;
    // The halfway start must not pass for an answer, so the thumb is hidden. The lowered flag lets
    // the next focus, click or change of value bring it back.
    if (!defaut && !obligatoire && sansReponse) {
        FPouceEchelleVisible = false;
        EchellePourNum->setStyleSheet(
            QStringLiteral("QSlider::handle { background: transparent; border: none; }"));
    } else {
        EchellePourNum->setStyleSheet(QString());
    }
    return true;
}
