// The countdown a title formula puts on a question: when the time is up,
// the question gets the answer the formula named and the entry moves on.
#include "entry/shell/tfoprinc.h"

#include "entry/screens/tmontre.h"
#include "platform/tstringlist.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QTimer>

void TFoPrinc::LanceDecompte(std::optional<qint32> T, std::optional<qint32> A, bool Montrer)
{
    if (Montre1 == nullptr) {
        PanelMontre = new QFrame(this);
        PanelMontre->setObjectName(QStringLiteral("PanelMontre"));
        auto* mise = new QHBoxLayout(PanelMontre);
        Montre1 = new Tmontre(PanelMontre);
        Montre1->setObjectName(QStringLiteral("Montre1"));
        Montre1->SetSens(Tmontre::LeSens::Inverse);
        Montre1->SetTypeHeure(Tmontre::LeTypeHeure::MinSec);
        mise->addWidget(Montre1);
        if (Panel1->layout() != nullptr)
            Panel1->layout()->addWidget(PanelMontre);
        PanelMontre->hide();
        Montre1->OnAlarme = [this](Tmontre*) { Montre1Alarme(); };
        connect(Timer1, &QTimer::timeout, this, Garde(&TFoPrinc::Timer1Timer));
    }
    if (Montrer) {
        PanelMontre->show();
        Montre1->show();
        Timer1->start();
    }
    Montre1->SetAlarme(1);
    if (!T) {
        PanelMontre->hide();
        Montre1->hide();
        // Without a time the alarm would fire at the next tick and answer
        // the question with whatever the previous countdown asked for.
        Timer1->stop();
        Montre1->SetAlarme(-1);
        return;
    }
    Montre1->Settemps(*T * 1000);
    Timer1->start();
    if (!A) {
        PanelMontre->hide();
        Montre1->hide();
        return;
    }
    ReponseDecompte = *A;
}

void TFoPrinc::ArreteDecompte()
{
    Timer1->stop();
    if (Montre1 != nullptr) {
        Montre1->SetAlarme(-1);
        PanelMontre->hide();
    }
}

void TFoPrinc::Timer1Timer()
{
    if (Montre1 != nullptr)
        Montre1->MetAJour();
}

void TFoPrinc::Montre1Alarme()
{
    Timer1->stop();
    TVultarQuestion* q = FParam->GetQuestion(FQuestion);
    if (q == nullptr)
        return;
    if (auto* quali = dynamic_cast<TvultarQuali*>(q)) {
        const TStringList& libelles = quali->Getreponses();
        if (ReponseDecompte >= 1 && ReponseDecompte <= libelles.Count())
            quali->SetString(libelles[ReponseDecompte - 1]);
    } else {
        q->SetString(QString::number(ReponseDecompte));
        // The answer is given: what the widgets hold must not replace it.
        ContinueNoSave = true;
    }
    Sb_QuestionSuivClick();
}
