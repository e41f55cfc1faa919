// The media a question carries: sounds played through, played in the
// background, kept for after the answer or offered on a button; the media
// buttons; the question's web link.
#include "entry/shell/tfoprinc.h"

#include "base/fileoperations.h"
#include "base/fontfunctions.h"
#include "base/logfile.h"
#include "base/systemfunctions.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tstxtexte2.h"
#include "platform/exception.h"
#include "platform/imagefichier.h"
#include "platform/mediaplayer.h"
#include "platform/messagebox.h"
#include "platform/shellopen.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/tstxbitmap.h"
#include "questionnaire/tstxexe.h"
#include "questionnaire/tstxson.h"
#include "questionnaire/tstxtexte.h"
#include "questionnaire/tstxvideo.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tvultarmultimedia.h"
#include "survey/scripts/reponsequalimap.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QUrl>

// Called through the player's OnNotify; the flag is what ends the waiting loop of JoueSonQuestion.
void TFoPrinc::MP1Notify()
{
    termine = true;
}

// Serves videos as well as sounds, through the one player MP1. With attendre set it returns once
// the player has notified its end; otherwise it returns as soon as playing has begun.
void TFoPrinc::JoueSonQuestion(const QString& fichier, bool attendre)
{
    if (MP1 == nullptr)
        return;
    // A sound is only a comfort: whatever goes wrong with the player, entry
    // goes on, and a player that failed to start is never waited for.
    bool joue = false;
    try {
        // Closed before the file is looked for, so whatever was playing stops even when the new
        // file is missing.
        MP1->Close();
        if (!FileExists(fichier))
            return;
        // Lowered before the player starts: a very short sound may notify at once, and lowering
        // the flag afterwards would lose that and wait for ever.
        termine = false;
        // The player may outlive the window.
        MP1->OnNotify = [fenetre = QPointer<TFoPrinc>(this)] {
            if (fenetre)
                fenetre->MP1Notify();
        };
        MP1->SetFileName(fichier);
        MP1->Open();
        MP1->Play();
        // Set last, so a fault in SetFileName, Open or Play leaves it false and the loop below is
        // not entered.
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

// Mode 1 holds entry until the sound ends and mode 2 plays it behind. Mode 3 keeps the file for
// AfficheMultimediaEnFin, and mode 4 offers the button, whose click finds the file again by
// itself.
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

// Panel9, Panel3 and both notebooks with their pages must exist before this runs, since the
// widgets made here become their children. It is meant to run once: a second call would make new
// widgets and connect the buttons twice.
void TFoPrinc::ConnecteMultimedia()
{
    OvcURL1 = new QLabel(Panel9);
    OvcURL1->setObjectName(QStringLiteral("OvcURL1"));
    OvcURL1->setCursor(Qt::PointingHandCursor);
    OvcURL1->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    if (Panel9->layout() != nullptr)
        Panel9->layout()->addWidget(OvcURL1);
    OvcURL1->hide();
    connect(OvcURL1, &QLabel::linkActivated, this, Garde([this] { LienInternet1Execute(); }));
    if (QAction* lien = Action(QStringLiteral("LienInternet1"))) {
        lien->setVisible(false);
        connect(lien, &QAction::triggered, this, Garde([this] { LienInternet1Execute(); }));
    }
    // Answer backgrounds lie under the notebook's pages, which are
    // transparent.
    for (auto [fond, nb, nom] : {std::tuple{&ImBackGround, Nb, "ImBackGround"},
                                 std::tuple{&ImBackGroundGra, Nb2, "ImBackGroundGra"}}) {
        *fond = new QLabel(nb);
        (*fond)->setObjectName(QString::fromLatin1(nom));
        (*fond)->setScaledContents(true);
        (*fond)->lower();
        (*fond)->hide();
    }
    ImRep = new QLabel(Nb->widget(PageQuali));
    ImRep->setObjectName(QStringLiteral("ImRep"));
    imRepGra = new QLabel(Nb2->widget(PageQuali));
    imRepGra->setObjectName(QStringLiteral("imRepGra"));
    for (QLabel* l : {ImRep, imRepGra}) {
        l->lower();
        l->hide();
    }
    Pa_Img = new QFrame(Panel3);
    Pa_Img->setObjectName(QStringLiteral("Pa_Img"));
    ImPanel = new QLabel(Pa_Img);
    ImPanel->setObjectName(QStringLiteral("ImPanel"));
    Panel6 = new QFrame(Nb2->parentWidget());
    Panel6->setObjectName(QStringLiteral("Panel6"));
    ImPanelGra = new QLabel(Panel6);
    ImPanelGra->setObjectName(QStringLiteral("ImPanelGra"));
    for (QFrame* p : {Pa_Img, Panel6}) {
        // A starting size, which the unaligned mode keeps. A docked mode fixes the width or the
        // height from the picture instead.
        p->resize(185, 185);
        // The window itself watches both panels, so their events pass through its own eventFilter.
        p->installEventFilter(this);
        p->hide();
    }
    connect(sb_JoueVideo, &QPushButton::clicked, this, Garde([this] { sb_JoueVideoClick(); }));
    connect(sb_JoueSon, &QPushButton::clicked, this, Garde([this] { sb_JoueSonClick(); }));
    connect(sb_AfficheBitMap, &QPushButton::clicked, this, Garde([this] { sb_AfficheBitMapClick(); }));
    connect(sb_AfficheTexte, &QPushButton::clicked, this, Garde([this] { sb_AfficheTexteClick(); }));
}

void TFoPrinc::AfficheLienWeb()
{
    QString url;
    if (eMultimedia != nullptr && !eMultimedia->LienWeb().isEmpty()) {
        // The link may name answers of the questionnaire, replaced as in a
        // question's title.
        TStringList lignes;
        lignes.Add(eMultimedia->LienWeb());
        // The replacement is done in the list itself, so the finished link is read back from its
        // first line.
        FParam->TraiteTitre(&lignes);
        url = lignes.Count() > 0 ? lignes[0] : QString();
    }
    // Judged on the link as written, before any answer is put in. One made only of spaces stays
    // hidden.
    const bool visible = eMultimedia != nullptr && !eMultimedia->LienWeb().trimmed().isEmpty();
    // The property keeps the plain address, which LienInternet1Execute opens; the label gets an
    // escaped copy for display.
    OvcURL1->setProperty("URL", url);
    // Both parts go in through a single arg call. With two calls in a row, a link holding %20
    // would have its %2 taken for the second place marker.
    OvcURL1->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), url.toHtmlEscaped()));
    OvcURL1->setVisible(visible);
    if (QAction* lien = Action(QStringLiteral("LienInternet1")))
        lien->setVisible(visible);
}

void TFoPrinc::LienInternet1Execute()
{
    // The label and the menu command both end here. The action's visibility, set by
    // AfficheLienWeb, doubles as the sign that the question has a link.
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
    // Index 0 asks for the question's own item. The accessor comes as a member pointer, so one
    // body serves videos, sounds, pictures and texts.
    const Item* item = (q->*voir)(0);
    return item != nullptr ? item->Chemin : QString();
}

} // namespace

void TFoPrinc::sb_JoueVideoClick()
{
    // The path is looked up at the click, for the question then current. A document's media
    // replace the classic ones altogether: an empty CheminVideo does not fall back on the classic
    // file.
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

namespace {

// A picture file as the window shows it; null when it cannot be read.
QPixmap ImageMultimedia(const QString& fichier)
{
    return QPixmap::fromImage(LitImage(ResolveExistingPath(fichier)));
}

// Every line of a text file, as the text viewer reads it.
QString TexteMultimedia(const QString& fichier)
{
    TStringList lignes;
    lignes.LoadFromFile(fichier);
    return lignes.ToQStringList().join(QLatin1Char('\n'));
}

} // namespace

// Leaves Pa_Img and Panel6 alone, since AfficheMultimedia hides those itself, and does not show
// the answer lists again after a picture of mode 8 has hidden them.
void TFoPrinc::CacheMultimedia()
{
    for (QWidget* w : std::initializer_list<QWidget*>{sb_JoueVideo, sb_JoueSon, sb_AfficheBitMap,
                                                      sb_AfficheTexte, ImBackGround, ImBackGroundGra,
                                                      Panel_ImgQuest, Panel_ImgQuestGra, ImRep, imRepGra})
        w->hide();
    Mo_Titre->show();
}

// Returns true in one case, mode 4, where the picture was shown and entry has moved on. The caller
// must then stop, as its remaining media belong to the question just left.
bool TFoPrinc::AfficheImageMultimedia()
{
    if (eMultimedia == nullptr)
        return false;
    const qint32 mode = eMultimedia->AffichageImage;
    const QString fichier = eMultimedia->CheminImage();
    switch (mode) {
    case 1:
        sb_AfficheBitMap->show();
        return false;
    case 3:
        ApresB = true;
        FImageApres = fichier;
        return false;
    case 4: {
        {
            // The viewer has a block of its own so that it is destroyed before entry moves to the
            // next question. An unreadable picture does not prevent that move.
            TStxTexte2 visionneuse(this);
            try {
                visionneuse.ExecuteB(fichier);
            } catch (const EImageIllisible&) {
            }
        }
        // The answer widgets are not built for this question yet: the move
        // must not read them.
        ContinueNoSave = true;
        Sb_QuestionSuivClick();
        return true;
    }
    default:
        // Modes 9 to 17 place the picture beside the answers, with sizes found only in the
        // document's media. The others share AfficheImageQuestion with the classic items.
        if (mode >= 9 && mode <= 17)
            AfficheImageCote(fichier, mode);
        else
            AfficheImageQuestion(fichier, mode, true);
        return false;
    }
}

// The document flag tells a document's picture from a classic item's and changes only mode 8: the
// first is stretched over the answer area, the second keeps its own size.
void TFoPrinc::AfficheImageQuestion(const QString& fichier, qint32 mode, bool document)
{
    switch (mode) {
    case 1:
        sb_AfficheBitMap->show();
        break;
    case 3:
        ApresB = true;
        FImageApres = fichier;
        break;
    case 2: {
        // A missing file leaves everything as it was: no background is shown.
        if (!FileExists(fichier))
            break;
        const QPixmap image = ImageMultimedia(fichier);
        for (QLabel* fond : {ImBackGround, ImBackGroundGra}) {
            fond->setPixmap(image);
            // The size is the parent's at this moment and no layout holds it; the scaled contents
            // set at creation stretch the picture to it.
            fond->setGeometry(fond->parentWidget()->rect());
            fond->lower();
            fond->show();
        }
        break;
    }
    case 7: {
        if (!FileExists(fichier))
            break;
        const QPixmap image = ImageMultimedia(fichier);
        // The picture goes to both displays, classic and graphic, so this does not depend on
        // NouvelAffichage.
        ImQuest->setPixmap(image);
        ImQuestGra->setPixmap(image);
        Panel_ImgQuest->show();
        Panel_ImgQuestGra->show();
        break;
    }
    case 8: {
        // Checked before the answer lists are hidden below: without the file the question keeps
        // its lists and can still be answered.
        if (!FileExists(fichier))
            break;
        const QPixmap image = ImageMultimedia(fichier);
        for (QLabel* rep : {ImRep, imRepGra}) {
            rep->setPixmap(image);
            // With a document the picture fills its answer area.
            rep->setScaledContents(document);
            if (document)
                rep->setGeometry(rep->parentWidget()->rect());
            else
                rep->adjustSize();
            rep->show();
        }
        // The picture takes the place of the answer lists.
        SaisieQuali->hide();
        SaisieQuali2->hide();
        break;
    }
    default:
        break;
    }
}

void TFoPrinc::AfficheImageCote(const QString& fichier, qint32 mode)
{
    if (eMultimedia == nullptr || !FileExists(fichier))
        return;
    // Panel, label and grid must come from the same display, as the grid can only dock the panel
    // that belongs to it.
    QFrame* P = NouvelAffichage ? Panel6 : Pa_Img;
    QLabel* I = NouvelAffichage ? ImPanelGra : ImPanel;
    QGridLayout* grille = NouvelAffichage ? GrilleImageGra : GrilleImageClassique;
    const QPixmap image = ImageMultimedia(fichier);
    I->setPixmap(image);
    // The picture keeps its own size, or is stretched to the width and height the document gives.
    // The panel is then measured on the label, so this has to come first.
    if (eMultimedia->DimensionAutomatique) {
        I->setScaledContents(false);
        I->resize(image.size());
    } else {
        I->setScaledContents(true);
        I->resize(eMultimedia->LaLargeur, eMultimedia->LaHauteur);
    }
    // Docked anew on the side the mode asks; unaligned, the panel keeps its
    // place and size.
    grille->removeWidget(P);
    // Lifts what an earlier picture fixed. After mode 9 the width is fixed; mode 11 fixes only the
    // height and would otherwise keep that old width.
    P->setMinimumSize(0, 0);
    P->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The mode picks the side: 9, 12 and 15 the right column, 10, 13 and 16 the left one, 11 the
    // bottom row and 14 the top row. One dimension follows the picture, say 300 wide for a picture
    // of 300, and the grid decides the other.
    switch (mode) {
    case 9:
    case 12:
    case 15:
        P->setFixedWidth(I->width());
        grille->addWidget(P, 1, 2);
        break;
    case 10:
    case 13:
    case 16:
        P->setFixedWidth(I->width());
        grille->addWidget(P, 1, 0);
        break;
    case 11:
        P->setFixedHeight(I->height());
        // Spans the three columns, so the picture's row runs under the side columns too.
        grille->addWidget(P, 2, 0, 1, 3);
        break;
    case 14:
        P->setFixedHeight(I->height());
        grille->addWidget(P, 0, 0, 1, 3);
        break;
    default:
        // Mode 17 is not docked: the panel floats above its neighbours and has to be raised to be
        // seen.
        P->raise();
        break;
    }
    // Kept on the panel so that PlaceImageCote can place the picture again from the panel alone,
    // without the question's media.
    P->setProperty("modeImage", mode);
    I->show();
    P->show();
    // Comes last, since it reads the mode just stored and the label's final size.
    PlaceImageCote(P);
}

// Places the picture inside its panel, while AfficheImageCote places the panel in the window.
// Modes 9, 10 and 11 put it at the bottom, 12, 13 and 14 at the top, 15, 16 and 17 halfway down.
void TFoPrinc::PlaceImageCote(QFrame* P)
{
    QLabel* I = P == Panel6 ? ImPanelGra : ImPanel;
    const QRect client = P->contentsRect();
    // Negative when the picture is larger than the panel: 285 in 185 gives -50, so both edges are
    // cut alike.
    const qint32 centreX = (client.width() - I->width()) / 2;
    const qint32 centreY = (client.height() - I->height()) / 2;
    switch (P->property("modeImage").toInt()) {
    case 9:
    case 10:
        I->move(0, client.height() - I->height());
        break;
    case 11:
        I->move(centreX, client.height() - I->height());
        break;
    case 12:
    case 13:
        I->move(0, 0);
        break;
    case 14:
        I->move(centreX, 0);
        break;
    case 15:
    case 16:
        I->move(0, centreY);
        break;
    case 17:
        I->move(centreX, centreY);
        break;
    default:
        break;
    }
}

// Mode 1 opens the viewer at once, 2 offers the button and 3 keeps the file for
// AfficheMultimediaEnFin. Mode 4 puts the text in the title.
void TFoPrinc::AfficheTexteQuestion(const QString& fichier, qint32 mode, bool document)
{
    switch (mode) {
    case 1: {
        TStxTexte2 visionneuse(this);
        visionneuse.Execute(fichier);
        break;
    }
    case 2:
        sb_AfficheTexte->show();
        break;
    case 3:
        ApresT = true;
        FTexteApres = fichier;
        break;
    default:
        // The classic items put any other mode's text in the title.
        if ((mode == 4 || !document) && FileExists(fichier)) {
            const QString texte = TexteMultimedia(fichier);
            // Both title fields get the text, but the font of the question is applied to
            // RichEditTitre alone, and only when one is set.
            Mo_Titre->setPlainText(texte);
            RichEditTitre->setPlainText(texte);
            if (!sPoliceQuestion.isEmpty()) {
                TFont police;
                TexteVersPolice(police, sPoliceQuestion);
                RichEditTitre->setFont(police.ToQFont());
            }
        }
        break;
    }
}

void TFoPrinc::AfficheVideoQuestion(const QString& fichier, qint32 mode, bool document)
{
    switch (mode) {
    case 1:
        // JoueSonQuestion closes the player before it looks for the file. A document's missing
        // video is therefore stopped here and leaves a sound already playing alone, while a
        // classic one goes through and silences it.
        if (!document || FileExists(fichier))
            JoueSonQuestion(fichier, false);
        break;
    case 2:
        sb_JoueVideo->show();
        break;
    case 3:
        ApresV = true;
        FVideoApres = fichier;
        break;
    default:
        break;
    }
}

// Shows what the current question carries, from one source only: the document's media when
// eMultimedia is set, otherwise the classic items. Each kind is either shown now, offered on a
// button or put aside for AfficheMultimediaEnFin.
void TFoPrinc::AfficheMultimedia()
{
    // Both side panels go first, so a question without such a picture does not keep the one
    // before. AfficheImageCote shows the right one again.
    Panel6->hide();
    Pa_Img->hide();
    Pa_Img->setAutoFillBackground(true);
    QPalette fond = Pa_Img->palette();
    // The panel takes the background colour of the answer list, so the space around a smaller
    // picture blends with it.
    fond.setColor(QPalette::Window, SaisieQuali->palette().color(QPalette::Base));
    Pa_Img->setPalette(fond);
    if (eMultimedia != nullptr) {
        TVultarMultimedia& m = *eMultimedia;
        AfficheVideoQuestion(m.CheminVideo, m.AffichageVideo, true);
        AfficheSonMultimedia(m.CheminSon, m.AffichageSon);
        // Only the value 1 starts the program of a document; a classic item's program, further
        // down, starts whenever there is one.
        if (m.AffichageExecutable == 1)
            ExecuteFichier(m.CheminExecutable, QString());
        // Shown at once, the picture has moved entry on: the rest belongs to
        // the question it moved to.
        if (AfficheImageMultimedia())
            return;
        AfficheTexteQuestion(m.CheminTexte, m.AffichageTexte, true);
        AfficheLienWeb();
        return;
    }
    // Classic items carry their mode in Quand, which goes through the same methods with the
    // document flag lowered.
    TVultarQuestion* q = FParam->GetQuestion(FQuestion);
    if (q != nullptr) {
        if (const TStxVideo* video = q->VoirVideo(0))
            AfficheVideoQuestion(video->Chemin, video->Quand, false);
        if (const TStxSon* son = q->VoirSon(0))
            AfficheSonMultimedia(son->Chemin, son->Quand);
        if (const TStxExe* programme = q->VoirExecutable(0))
            ExecuteFichier(programme->Chemin, QString());
        if (const TStxBitmap* image = q->VoirImage(0))
            AfficheImageQuestion(image->Chemin, image->Quand, false);
        if (const TStxTexte* texte = q->VoirTexte(0))
            AfficheTexteQuestion(texte->Chemin, texte->Quand, false);
    }
    AfficheLienWeb();
}

// Plays and shows what the question had put aside. The sound is heard to its end first; a video is
// only started, so the text and the picture can open while it plays.
void TFoPrinc::AfficheMultimediaEnFin()
{
    if (ApresS)
        JoueSonQuestion(FSonApres, true);
    if (ApresV)
        JoueSonQuestion(FVideoApres, false);
    if (ApresT) {
        TStxTexte2 visionneuse(this);
        visionneuse.Execute(FTexteApres);
    }
    if (ApresB) {
        TStxTexte2 visionneuse(this);
        // An unreadable picture must not leave here by exception, or the flags below would stay
        // raised and the same media would come back at the next call.
        try {
            visionneuse.ExecuteB(FImageApres);
        } catch (const EImageIllisible&) {
        }
    }
    // Cleared once everything has been shown, so a second call does nothing until another question
    // puts something aside.
    ApresT = ApresB = ApresS = ApresV = ApresE = false;
    FSonApres.clear();
    FVideoApres.clear();
    FTexteApres.clear();
    FImageApres.clear();
}

// Writes the element's page to leFichierHTMLTemp, with its attached files copied beside it, and
// opens it outside the window. The copies of one page live until the next call, which deletes them
// first.
void TFoPrinc::GerePageInternet(qint32 index)
{
    PC->setCurrentIndex(PageInternet);
    for (const QString& fichier : std::as_const(LesFichiersLiees))
        QFile::remove(fichier);
    LesFichiersLiees.clear();
    // Attached files go to the folder of the page itself, under their bare names.
    const QDir dossier = QFileInfo(leFichierHTMLTemp).absoluteDir();
    TObjetDV* element = FLaListeDeNode->ElementMontre(FLaListeDeNode->GetObjetDV(index));
    TStringList html;
    // Without an element the page is still written and opened, with an empty form.
    if (element != nullptr) {
        TStringList attaches;
        element->GetFichierAttached(attaches);
        for (qint32 i = 0; i < attaches.Count(); ++i) {
            const QString source = ResolveExistingPath(attaches[i]);
            const QString copie = dossier.filePath(QFileInfo(source).fileName());
            // Only our own copies are listed, so that only they are deleted
            // with the page: a file already there (the attached file itself,
            // under whatever spelling) is not ours and is not replaced.
            QString raison;
            // A copy that fails is logged only if there was a source and nothing stands at the
            // destination. A file already there under that name is expected and passes without a
            // word.
            if (CopieFichier(source, copie, 0, &raison))
                LesFichiersLiees.append(copie);
            else if (!source.isEmpty() && !QFileInfo::exists(copie))
                WriteLogLine(raison); // the page then shows without the file
        }
        element->GetHTML(FLaListeDeNode.get(), html, false);
    }
    TStringList page;
    page.Add(QStringLiteral("<HTML>"));
    page.Add(QStringLiteral("<STYLE TYPE=\"TEXT/CSS\">"));
    page.Add(QStringLiteral(
        ".HintMap {white-space:nowrap;padding:2px;font-family:arial;font-size:8pt;display:none;"
        "border-style:solid ;position:absolute;color:black;background-color:#FFFFE1;"
        "border-color:black;border-width:1}"));
    page.Add(QStringLiteral("</STYLE>"));
    page.Add(QStringLiteral("<SCRIPT>"));
    // The script goes in ahead of the form, so its functions are defined before the element's HTML
    // is read.
    GenJvsReponseQuali(page);
    page.Add(QStringLiteral("</SCRIPT>"));
    page.Add(QStringLiteral("<BODY>"));
    page.Add(QStringLiteral("<FORM NAME=MRLFLD>"));
    for (qint32 i = 0; i < html.Count(); ++i)
        page.Add(html[i]);
    page.Add(QStringLiteral("</FORM>"));
    page.Add(QStringLiteral("</BODY>"));
    page.Add(QStringLiteral("</HTML>"));
    try {
        page.SaveToFile(leFichierHTMLTemp);
    } catch (const Exception& e) {
        // The page is not shown; the operator hears why.
        LeMessageParle(e.Message(), QStringLiteral("Saisie pour Vultar 7"), MB_OK);
        // The copies already made stay listed, so the next call still removes them.
        return;
    }
    ShellOpen::Open(QUrl::fromLocalFile(leFichierHTMLTemp).toString(), QString());
}
