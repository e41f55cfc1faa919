// The media a question carries: sounds played through, played in the
// background, kept for after the answer or offered on a button; the media
// buttons; the question's web link.
#include "entry/shell/tfoprinc.h"

#include "entry/shell/tstxtexte2.h"
#include "platform/mediaplayer.h"
#include "platform/shellopen.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/tstxbitmap.h"
#include "questionnaire/tstxson.h"
#include "questionnaire/tstxtexte.h"
#include "questionnaire/tstxvideo.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/model/tvultarmultimedia.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>

void TFoPrinc::MP1Notify()
{
    termine = true;
}

void TFoPrinc::JoueSonQuestion(const QString& fichier, bool attendre)
{
    if (MP1 == nullptr)
        return;
    // A sound is only a comfort: whatever goes wrong with the player, entry
    // goes on, and a player that failed to start is never waited for.
    bool joue = false;
    try {
        MP1->Close();
        if (!FileExists(fichier))
            return;
        termine = false;
        // The player may outlive the window.
        MP1->OnNotify = [fenetre = QPointer<TFoPrinc>(this)] {
            if (fenetre)
                fenetre->MP1Notify();
        };
        MP1->SetFileName(fichier);
        MP1->Open();
        MP1->Play();
        joue = true;
    } catch (...) {
    }
    // The window keeps answering (repaints, the player's own events) while
    // the operator waits for the end of the sound.
    while (attendre && joue && !termine)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    try {
        MP1->SetWait(false);
    } catch (...) {
    }
}

void TFoPrinc::AfficheSonMultimedia(const QString& fichier, qint32 mode)
{
    switch (mode) {
    case 1:
    case 2:
        JoueSonQuestion(fichier, mode == 1);
        break;
    case 3:
        ApresS = true;
        FSonApres = fichier;
        break;
    case 4:
        if (sb_JoueSon != nullptr)
            sb_JoueSon->show();
        break;
    default:
        break;
    }
}

void TFoPrinc::JoueSonApres()
{
    if (ApresS)
        JoueSonQuestion(FSonApres, true);
    ApresS = false;
    FSonApres.clear();
}

void TFoPrinc::ConnecteMultimedia()
{
    OvcURL1 = new QLabel(Panel9);
    OvcURL1->setObjectName(QStringLiteral("OvcURL1"));
    OvcURL1->setCursor(Qt::PointingHandCursor);
    OvcURL1->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    if (Panel9->layout() != nullptr)
        Panel9->layout()->addWidget(OvcURL1);
    OvcURL1->hide();
    connect(OvcURL1, &QLabel::linkActivated, this, [this] { LienInternet1Execute(); });
    if (QAction* lien = Action(QStringLiteral("LienInternet1"))) {
        lien->setVisible(false);
        connect(lien, &QAction::triggered, this, [this] { LienInternet1Execute(); });
    }
    connect(sb_JoueVideo, &QPushButton::clicked, this, [this] { sb_JoueVideoClick(); });
    connect(sb_JoueSon, &QPushButton::clicked, this, [this] { sb_JoueSonClick(); });
    connect(sb_AfficheBitMap, &QPushButton::clicked, this, [this] { sb_AfficheBitMapClick(); });
    connect(sb_AfficheTexte, &QPushButton::clicked, this, [this] { sb_AfficheTexteClick(); });
}

void TFoPrinc::AfficheLienWeb()
{
    QString url;
    if (eMultimedia != nullptr && !eMultimedia->LienWeb().isEmpty()) {
        // The link may name answers of the questionnaire, replaced as in a
        // question's title.
        TStringList lignes;
        lignes.Add(eMultimedia->LienWeb());
        FParam->TraiteTitre(&lignes);
        url = lignes.Count() > 0 ? lignes[0] : QString();
    }
    const bool visible = eMultimedia != nullptr && !eMultimedia->LienWeb().trimmed().isEmpty();
    OvcURL1->setProperty("URL", url);
    OvcURL1->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), url.toHtmlEscaped()));
    OvcURL1->setVisible(visible);
    if (QAction* lien = Action(QStringLiteral("LienInternet1")))
        lien->setVisible(visible);
}

void TFoPrinc::LienInternet1Execute()
{
    QAction* lien = Action(QStringLiteral("LienInternet1"));
    if (lien == nullptr || !lien->isVisible())
        return;
    // The desktop's browser, whichever it is, rather than one named program.
    ShellOpen::Open(OvcURL1->property("URL").toString(), QString());
}

namespace {

// The question's own item of a kind: the one attached to the question
// itself, not to one of its answers.
template <typename Item>
QString MultimediaFichierClassique(TvultarParam* param, qint32 question,
                                   Item* (TVultarQuestion::*voir)(qint32) const)
{
    TVultarQuestion* q = param != nullptr ? param->GetQuestion(question) : nullptr;
    if (q == nullptr)
        return QString();
    const Item* item = (q->*voir)(0);
    return item != nullptr ? item->Chemin : QString();
}

} // namespace

void TFoPrinc::sb_JoueVideoClick()
{
    JoueSonQuestion(eMultimedia != nullptr
                        ? eMultimedia->CheminVideo
                        : MultimediaFichierClassique(FParam.get(), FQuestion, &TVultarQuestion::VoirVideo),
                    false);
}

void TFoPrinc::sb_JoueSonClick()
{
    JoueSonQuestion(eMultimedia != nullptr
                        ? eMultimedia->CheminSon
                        : MultimediaFichierClassique(FParam.get(), FQuestion, &TVultarQuestion::VoirSon),
                    false);
}

void TFoPrinc::sb_AfficheBitMapClick()
{
    const QString fichier = eMultimedia != nullptr ? eMultimedia->CheminImage()
                                                   : MultimediaFichierClassique(FParam.get(), FQuestion,
                                                                                &TVultarQuestion::VoirImage);
    TStxTexte2 visionneuse(this);
    try {
        visionneuse.ExecuteB(fichier);
    } catch (const EImageIllisible&) {
        // A picture that cannot be read is skipped like a missing one.
    }
}

void TFoPrinc::sb_AfficheTexteClick()
{
    const QString fichier = eMultimedia != nullptr ? eMultimedia->CheminTexte
                                                   : MultimediaFichierClassique(FParam.get(), FQuestion,
                                                                                &TVultarQuestion::VoirTexte);
    TStxTexte2 visionneuse(this);
    visionneuse.Execute(fichier);
}

bool TFoPrinc::AfficheImageMultimedia()
{
    if (eMultimedia == nullptr)
        return false;
    switch (eMultimedia->AffichageImage) {
    case 1:
        sb_AfficheBitMap->show();
        return false;
    case 3:
        ApresB = true;
        return false;
    case 4: {
        {
            TStxTexte2 visionneuse(this);
            try {
                visionneuse.ExecuteB(eMultimedia->CheminImage());
            } catch (const EImageIllisible&) {
            }
        }
        Sb_QuestionSuivClick();
        return true;
    }
    default:
        return false;
    }
}
