// Screens between questions: transition screens (a picture, a text, a
// sound, a start button) and answers given by clicking their pictures.
#include "entry/shell/tfoprinc.h"

#include "base/textfunctions.h"
#include "entry/options/fichiersassocies.h"
#include "entry/options/questionssaisie.h"
#include "platform/fichiercompagnon.h"
#include "platform/imagefichier.h"
#include "platform/mediaplayer.h"
#include "platform/winpath.h"
#include "questionnaire/tstxbitmap.h"
#include "questionnaire/tstxtransition.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/tdvtransition.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// A picture answer: clicking it gives its answer.
class ImageReponseTransition : public QLabel
{
public:
    ImageReponseTransition(TFoPrinc& fenetre, QWidget* parent) : QLabel(parent), FFenetre(fenetre) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            FFenetre.ClickIm(this);
    }

private:
    TFoPrinc& FFenetre;
};

// The file a transition names, found beside the questionnaire or the
// program; empty for a blank name or a file that is nowhere.
QString FichierTransition(const QString& nom, const QString& questionnaire)
{
    if (SupprimeBlancs(nom).isEmpty())
        return {};
    return ChercheFichierAssocie(nom, questionnaire);
}

// The transition element that shows the question at `index` of the
// document, whatever class the document gave the question (a question kept
// whole is shown by the element of its kept definition); null when the
// question is no transition there.
const TDVTransition* TransitionDocument(TLDVNode& document, qint32 index)
{
    TObjetDV* element = index >= 0 && index < document.Count() ? document.GetObjetDV(index) : nullptr;
    return element != nullptr ? dynamic_cast<const TDVTransition*>(document.ElementMontre(element)) : nullptr;
}

// A text file as rich text when it reads as such, else as plain text. The
// file is the study's own (a link to it is followed) but only a regular
// file is read, never waited on; otherwise the screen says why.
void ChargeTexteTransition(QTextEdit& edit, const QString& fichier)
{
    QByteArray octets;
    TEtatCompagnon etat;
    if (!LitFichierOrdinaire(fichier, octets, TLien::Suivi, &etat)) {
        edit.setPlainText(TexteRefusLecture(fichier, etat));
        return;
    }
    const QString texte = DecodeTexteEtude(octets);
    if (Qt::mightBeRichText(texte))
        edit.setHtml(texte);
    else
        edit.setPlainText(texte);
}

// The screen's picture, read as the text is; what stands under its name
// instead of a picture is said in its place.
void ChargeImageTransition(QLabel& image, const QString& fichier)
{
    QString raison;
    const QImage lue = LitImage(fichier, &raison);
    if (lue.isNull())
        image.setText(raison);
    else
        image.setPixmap(QPixmap::fromImage(lue));
}

} // namespace

void TFoPrinc::CreeComposantsTransition()
{
    auto* mise = new QVBoxLayout(TabSheetTransition);
    TrImage = new QLabel(TabSheetTransition);
    TrImage->setObjectName(QStringLiteral("TrImage"));
    TrImage->setAlignment(Qt::AlignCenter);
    ScrollBox1 = new QScrollArea(TabSheetTransition);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    auto* images = new QWidget;
    images->setObjectName(QStringLiteral("ScrollBox1_Images"));
    ScrollBox1->setWidget(images);
    ScrollBox1->setWidgetResizable(false);
    TrRichEdit = new QTextEdit(TabSheetTransition);
    TrRichEdit->setObjectName(QStringLiteral("TrRichEdit"));
    TrRichEdit->setReadOnly(true);
    for (QWidget* w : std::initializer_list<QWidget*>{TrImage, ScrollBox1, TrRichEdit}) {
        mise->addWidget(w, 1);
        w->hide();
    }
    // The start button, centred in the strip under the screen's content.
    auto* bas = new QHBoxLayout(Panel7);
    bas->addStretch(1);
    bas->addWidget(TrBtn);
    bas->addStretch(1);
    mise->addWidget(Panel7);
    TrBtn->setText(QStringLiteral("Démarrer l'enquête"));
}

void TFoPrinc::JoueMediaTransition(const QString& fichier)
{
    if (MP1 == nullptr)
        return;
    try {
        MP1->Close();
        MP1->SetFileName(fichier);
        MP1->Open();
        MP1->Play();
    } catch (...) {
    }
}

bool TFoPrinc::AfficheReponse()
{
    TVultarQuestion* Q = FParam->GetQuestion(FQuestion);
    if (Q == nullptr)
        return false;
    QWidget* images = ScrollBox1->widget();
    // The picture clicked may be the one that led here: it goes once its
    // click is over.
    for (QLabel* ancienne : images->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        ancienne->hide();
        ancienne->setParent(nullptr);
        ancienne->deleteLater();
    }
    const TStringList& libelles = Q->Getreponses();
    bool resultat = false;
    qint32 y = 10;
    qint32 largeur = 0;
    for (qint32 i = 1; i <= libelles.Count(); ++i) {
        const TStxBitmap* image = Q->VoirImage(i);
        if (image == nullptr)
            continue;
        Nb->setCurrentIndex(PageMultimedia);
        resultat = true;
        const QString fichier = ResolveExistingPath(image->Chemin);
        const QPixmap dessin(fichier);
        if (fichier.isEmpty() || dessin.isNull())
            continue;
        auto* l = new ImageReponseTransition(*this, images);
        l->setObjectName(QStringLiteral("ImageReponse%1").arg(i));
        l->setPixmap(dessin);
        l->setGeometry(10, y, dessin.width(), dessin.height());
        l->setProperty("Tag", i);
        l->setToolTip(libelles[i - 1]);
        l->show();
        y += dessin.height() + 10;
        largeur = qMax(largeur, dessin.width() + 20);
    }
    images->resize(largeur, y);
    if (resultat)
        AfficheEcranTransition();
    return resultat;
}

void TFoPrinc::AfficheEcranTransition()
{
    TrRichEdit->hide();
    ScrollBox1->show();
    Panel7->hide();
    PC->setCurrentIndex(PageTransition);
}

void TFoPrinc::ClickIm(QWidget* Image)
{
    try {
        TVultarQuestion* Q = FParam->GetQuestion(FQuestion);
        const qint32 tag = Image->property("Tag").toInt();
        if (Q != nullptr && tag >= 1 && tag <= Q->Getreponses().Count())
            Q->SetString(Q->Getreponses()[tag - 1]);
    } catch (...) {
    }
    if (FCorrection)
        CorrectionSuiv();
    else
        QuestSuiv(true);
}

bool TFoPrinc::AfficheTransition()
{
    TVultarQuestion* Q = FParam->GetQuestion(FQuestion);
    if (Q == nullptr)
        return false;
    const QString questionnaire = FParam->Nom();
    if (FFichierFGE) {
        const TDVTransition* element = TransitionDocument(*FLaListeDeNode, IndexObjetDocument(FQuestion));
        if (element == nullptr)
            return false;
        TrImage->hide();
        TrRichEdit->hide();
        if (const QString f = FichierTransition(element->FichierMultimedia(), questionnaire); !f.isEmpty())
            JoueMediaTransition(f);
        if (const QString f = FichierTransition(element->FichierImage(), questionnaire); !f.isEmpty()) {
            ChargeImageTransition(*TrImage, f);
            TrImage->show();
            ScrollBox1->hide();
            TrRichEdit->hide();
        }
        if (const QString f = FichierTransition(element->FichierText(), questionnaire); !f.isEmpty()) {
            ChargeTexteTransition(*TrRichEdit, f);
            TrRichEdit->show();
            ScrollBox1->hide();
            TrImage->hide();
        }
        // The route goes where the screen shown leads.
        if (auto* ecran = dynamic_cast<TvultarQuali*>(Q); ecran && ecran->EstEcranTransition())
            DonneSuiteTransition(*ecran,
                                 FLaListeDeNode->EcranDeReference(*FParam, element->QNext(), element));
        for (QLabel* on : {ImPremOn, ImPrecOn, ImSuivOn, ImFinOn})
            on->hide();
        // The element names a next and a previous button only; the first and
        // last pictures keep their state.
        ImPrec->setVisible(element->BtnPrecedent());
        if (!element->BtnSuivant() && !element->BtnPrecedent())
            ImSuiv->hide();
        if (!element->VisibleRet() && ListQ.size() > 1 && ListQ.last() == FQuestion) {
            // Going back passes over the transition.
            ListQ.last() = ListQ[ListQ.size() - 2];
            if (ListQTheme.size() == ListQ.size())
                ListQTheme.last() = ListQTheme[ListQTheme.size() - 2];
        }
        return true;
    }

    const TStxTransition* item = EstEcranTransition(Q) ? Q->VoirTransition() : nullptr;
    if (item == nullptr)
        return false;
    TrImage->hide();
    TrRichEdit->hide();
    bool montre = false;
    if (const QString f = FichierTransition(item->FichierMultimedia, questionnaire); !f.isEmpty()) {
        JoueMediaTransition(f);
        montre = true;
    }
    if (const QString f = FichierTransition(item->FichierImage, questionnaire); !f.isEmpty()) {
        ChargeImageTransition(*TrImage, f);
        TrImage->show();
        montre = true;
    }
    if (const QString f = FichierTransition(item->FichierText, questionnaire); !f.isEmpty()) {
        ChargeTexteTransition(*TrRichEdit, f);
        TrRichEdit->show();
        montre = true;
    }
    return montre;
}

void TFoPrinc::TrBtnClick()
{
    for (QLabel* image : {ImgFondNumQuest, ImPrem, ImSuiv, ImPrec, ImFin})
        image->show();
    // Correction goes through the questions it lists, as the next key does.
    if (FCorrection) {
        CorrectionSuiv();
        return;
    }
    const TVultarQuestion* ecran = FParam->GetQuestion(FQuestion);
    const bool fermaitTheme = ecran != nullptr && ecran->TypeTheme == 2;
    // The route goes on from the screen as every mode and the store's
    // replay take it: to the question the screen names (the document's,
    // given to the questionnaire at opening), else as its paths and the
    // conditions of the question reached say.
    FQuestion = FParam->QSuivante(FQuestion, RetoursEcrans);
    RepExclu.clear();
    RepOnly.clear();
    ArriveEnAvant(true, fermaitTheme);
}
