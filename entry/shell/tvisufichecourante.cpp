#include "entry/shell/tvisufichecourante.h"

#include "entry/options/toptiondocvultar.h"
#include "platform/gardecommande.h"
#include "platform/shellopen.h"
#include "platform/tclassregistry.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultartexte.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tcstmobjetdv.h"
#include "survey/model/tobjetdv.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <utility>

namespace {

bool EstLienVisu(TVultarQuestion* q)
{
    auto* t = dynamic_cast<TvultarTexte*>(q);
    return t != nullptr && t->isLink();
}

QString LignesJointesVisu(const TStringList& lignes)
{
    QStringList l;
    for (int i = 0; i < lignes.Count(); ++i)
        l << lignes[i];
    return l.join(QLatin1Char(' '));
}

QPixmap PuceVisu()
{
    QPixmap puce(12, 12);
    puce.fill(Qt::transparent);
    QPainter p(&puce);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 64, 160));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(2, 2, 8, 8));
    return puce;
}

} // namespace

TVisuFichecourante::TVisuFichecourante(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VisuFichecourante"));
    setWindowTitle(QStringLiteral("Visualisation de la fiche courante"));
    resize(833, 571);
    auto* mise = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    mise->addWidget(Label1);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    PageScrollBox1 = new QWidget;
    PageScrollBox1->setObjectName(QStringLiteral("PageScrollBox1"));
    PageScrollBox1->setAutoFillBackground(true);
    QPalette blanc = PageScrollBox1->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    PageScrollBox1->setPalette(blanc);
    ScrollBox1->setWidget(PageScrollBox1);
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->viewport()->installEventFilter(this);
    // The page is read, never typed in: Tab goes from button to button, and
    // the page keys scroll it wherever the focus is.
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    for (const auto& [touche, pas] : {std::pair{Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
                                      std::pair{Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub}})
        connect(new QShortcut(QKeySequence(touche), this), &QShortcut::activated, this,
                [this, pas] { ScrollBox1->verticalScrollBar()->triggerAction(pas); });
    mise->addWidget(ScrollBox1, 1);

    auto* bas = new QHBoxLayout;
    BBNumRep = new QPushButton(this);
    BBNumRep->setObjectName(QStringLiteral("BBNumRep"));
    PanelRapport = new QFrame(this);
    PanelRapport->setObjectName(QStringLiteral("PanelRapport"));
    OvcURLRapport = new QLabel(QStringLiteral("<a href=\"rapport\">Afficher le rapport</a>"), PanelRapport);
    OvcURLRapport->setObjectName(QStringLiteral("OvcURLRapport"));
    (new QHBoxLayout(PanelRapport))->addWidget(OvcURLRapport);
    PanelRapport->hide();
    cxButton1 = new QPushButton(QStringLiteral("Enregistrer"), this);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    cxButton2 = new QPushButton(QStringLiteral("Retourner à la saisie"), this);
    cxButton2->setObjectName(QStringLiteral("cxButton2"));
    // Enter ended the last answer and is pressed again to store: the view
    // opens on "Enregistrer", which Enter presses wherever the focus is but
    // on another button.
    cxButton1->setDefault(true);
    bas->addWidget(BBNumRep);
    bas->addWidget(PanelRapport);
    bas->addStretch();
    bas->addWidget(cxButton1);
    bas->addWidget(cxButton2);
    mise->addLayout(bas);
    setTabOrder(cxButton1, cxButton2);
    setTabOrder(cxButton2, BBNumRep);

    PbTemp = new QWidget(this);
    PbTemp->setObjectName(QStringLiteral("PbTemp"));
    PbTemp->hide();
    pbGras = new QWidget(this);
    pbGras->setObjectName(QStringLiteral("pbGras"));
    QFont gras(QStringLiteral("MS Sans Serif"), 8);
    gras.setBold(true);
    pbGras->setFont(gras);
    pbGras->hide();
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(PuceVisu());
    Image1->setFixedSize(12, 12);
    Image1->hide();

    connect(cxButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(cxButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BBNumRep, &QPushButton::clicked, this, CommandeGardee(this, &TVisuFichecourante::BBNumRepClick));
    connect(OvcURLRapport, &QLabel::linkActivated, this,
            CommandeGardee(this, [this] { ShellOpen::Open(FFichRapport, QString()); }));
    LegendeBouton();
}

bool TVisuFichecourante::Execute(TvultarParam* Param, qint32 j, const QString& FichRapport)
{
    P = Param;
    Label1->setText(QStringLiteral("Individu ") + QString::number(j));
    if (LNodes != nullptr) {
        OPE = dynamic_cast<TOptionDocVultar*>(LNodes->ParametresVultar());
        if (OPE != nullptr)
            affNumero = !OPE->RecapSaisieEnTexte;
        LegendeBouton();
    }
    FFichRapport = FichRapport;
    PanelRapport->setVisible(!FichRapport.isEmpty() && FileExists(FichRapport));
    ConstruitPage();
    setWindowState(windowState() | Qt::WindowMaximized);
    cxButton1->setFocus();
    return exec() == QDialog::Accepted;
}

void TVisuFichecourante::LegendeBouton()
{
    BBNumRep->setText(affNumero ? QStringLiteral("Afficher texte") : QStringLiteral("Afficher numéro"));
}

void TVisuFichecourante::BBNumRepClick()
{
    affNumero = !affNumero;
    LegendeBouton();
    ConstruitPage();
}

void TVisuFichecourante::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ConstruitPage();
}

bool TVisuFichecourante::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Wheel) {
        QScrollBar* barre = ScrollBox1->verticalScrollBar();
        barre->setValue(barre->value() - static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QLabel* TVisuFichecourante::Puce(qint32 x, qint32 y)
{
    auto* puce = new QLabel(PageScrollBox1);
    puce->setPixmap(Image1->pixmap());
    puce->setGeometry(x, y, 12, 12);
    puce->show();
    L << puce;
    return puce;
}

void TVisuFichecourante::ConstruitPage()
{
    const qint32 W = width();
    if (W <= 499 || P == nullptr)
        return;
    ScrollBox1->hide();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    qDeleteAll(L);
    L.clear();
    delete PanelFin;
    PanelFin = nullptr;

    // Page coordinates: the scroll area keeps its position over them.
    qint32 Y = 20;
    const qint32 x0 = 20;
    qint32 wQ = 121, wA = 121;
    const QFontMetrics normale(PbTemp->font());
    const QFontMetrics grasse(pbGras->font());
    const qint32 n = P->NBChamps();

    // The document's element of question i; null without a document or
    // without an element.
    const auto element = [this](qint32 i) -> TObjetDV* {
        if (LNodes == nullptr)
            return nullptr;
        const int index = LNodes->IndexOfNoVulQuestion(i, nullptr);
        return index >= 0 ? LNodes->GetObjetDV(index) : nullptr;
    };
    // A question without an element in the document is listed: nothing
    // marks it as hidden from the review.
    const auto listee = [&](qint32 i) {
        if (LNodes == nullptr)
            return true;
        const TObjetDV* e = element(i);
        return e == nullptr || e->VisibleRecapSaisie();
    };
    const auto suiteLiens = [this, n](qint32 i) {
        QString texte;
        for (qint32 k = i + 1; k <= n && EstLienVisu(P->GetQuestion(k)); ++k)
            texte += P->GetQuestion(k)->GetAsString();
        return texte;
    };
    const auto libelle = [&](qint32 i, TVultarQuestion* q) {
        if (const TObjetDV* e = element(i))
            return e->Libelle();
        return LignesJointesVisu(q->FTitre);
    };

    for (qint32 i = 1; i <= n; ++i) {
        TVultarQuestion* q = P->GetQuestion(i);
        if (q == nullptr || !listee(i))
            continue;
        const QString reponse = QStringLiteral("%1 - %2").arg(i).arg(q->GetAsString() + suiteLiens(i));
        wA = qMax(wA, normale.horizontalAdvance(reponse));
        const QString etiquette = QStringLiteral("%1 -").arg(i) + QLatin1Char(' ') + libelle(i, q);
        if (!EstLienVisu(q))
            wQ = qMax(wQ, grasse.horizontalAdvance(etiquette) + 20);
    }
    if (W < wQ + wA + 150) {
        const qint32 R = W - 150;
        const qint32 moitie = R / 2;
        if (wQ > moitie && wA > moitie)
            wQ = wA = moitie;
        else if (wQ > moitie)
            wQ = R - wA;
        else
            wA = R - wQ;
    }
    wQ = qMax(1, wQ);

    bool T = false;
    for (qint32 i = 1; i <= n; ++i) {
        TVultarQuestion* q = P->GetQuestion(i);
        if (q == nullptr || !listee(i))
            continue;
        if (q->TypeTableau == 1) {
            QString entete;
            const int index = LNodes != nullptr ? LNodes->IndexOfNoVulQuestion(i, nullptr) : -1;
            const TObjetDV* avant = index > 0 ? LNodes->GetObjetDV(index - 1) : nullptr;
            if (avant != nullptr && InheritsFrom(avant, QStringLiteral("TDVDebTableau")))
                entete = avant->Libelle();
            else
                entete = LignesJointesVisu(q->gettableau());
            if (!entete.isEmpty()) {
                Puce(x0, Y);
                auto* titre = new QLabel(entete, PageScrollBox1);
                titre->setObjectName(QStringLiteral("EnteteTableau"));
                titre->setFont(pbGras->font());
                titre->setWordWrap(true);
                titre->setGeometry(x0 + 20, Y, W - 121, titre->heightForWidth(W - 121));
                titre->show();
                L << titre;
                Y += 23;
                T = true;
            }
        }
        if (EstLienVisu(q)) {
            T = T && q->TypeTableau != 2;
            continue;
        }
        auto* etiquette = new QLabel(QStringLiteral("%1 - %2").arg(i).arg(libelle(i, q)), PageScrollBox1);
        etiquette->setObjectName(QStringLiteral("LibelleQuestion"));
        qint32 x = x0 + 30;
        if (T) {
            etiquette->setFont(PbTemp->font());
        } else {
            Puce(x0, Y);
            etiquette->setFont(pbGras->font());
            x = x0 + 20;
        }
        T = T && q->TypeTableau != 2;
        const QFontMetrics mesure(etiquette->font());
        const qint32 h = mesure.height();
        const qint32 w = mesure.horizontalAdvance(etiquette->text());
        etiquette->setWordWrap(true);
        const qint32 hauteur = h * ((w - 1) / wQ + 1);
        etiquette->setGeometry(x, Y, wQ, hauteur);
        etiquette->show();
        L << etiquette;

        auto* reponse = new QLineEdit(PageScrollBox1);
        reponse->setObjectName(QStringLiteral("ReponseQuestion"));
        reponse->setReadOnly(true);
        reponse->setFocusPolicy(Qt::ClickFocus);
        QString texte =
            affNumero && dynamic_cast<TvultarQuali*>(q) != nullptr ? q->GetEditText() : q->GetAsString();
        texte += suiteLiens(i);
        reponse->setText(texte);
        reponse->setCursorPosition(0);
        reponse->setGeometry(x0 + wQ + 50, Y - 2, wA, 20);
        reponse->show();
        L << reponse;
        Y += hauteur < 31 ? 33 : hauteur + 3;
    }

    PanelFin = new QFrame(PageScrollBox1);
    PanelFin->setObjectName(QStringLiteral("PanelFin"));
    PanelFin->setFrameShape(QFrame::NoFrame);
    PanelFin->setGeometry(0, Y, 10, 10);
    PanelFin->show();
    PageScrollBox1->resize(qMax(W - 40, x0 + wQ + 50 + wA + 20), Y + PanelFin->height());
    ScrollBox1->show();
    QGuiApplication::restoreOverrideCursor();
}
