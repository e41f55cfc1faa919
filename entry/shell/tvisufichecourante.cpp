#include "entry/shell/tvisufichecourante.h"

#include "entry/options/toptiondocvultar.h"
#include "platform/gardecommande.h"
#include "platform/shellopen.h"
#include "platform/tclassregistry.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/suitetexte.h"
#include "questionnaire/textereponse.h"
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
#include <QGlyphRun>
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
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextOption>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

bool EstLienVisu(TVultarQuestion* q)
{
    // The title is looked at first: the page asks it of every question.
    if (q == nullptr || q->FTitre.Count() == 0)
        return false;
    const QString& titre = q->FTitre[0];
    if (titre.size() != 6 || titre != u"{LINK}")
        return false;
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

// "i - ", in front of a question's label and of its answer in the
// answer column's measure.
QString NumeroVisu(qint32 i)
{
    return QString::number(i) + QStringLiteral(" - ");
}

// "i - " written into a buffer, for the measures made at every showing.
class NumeroCourt
{
public:
    explicit NumeroCourt(qint32 i)
    {
        char16_t chiffres[12];
        qsizetype n = 0;
        quint32 reste = i < 0 ? quint32(-qint64(i)) : quint32(i);
        do {
            chiffres[n++] = char16_t(u'0' + reste % 10);
            reste /= 10;
        } while (reste != 0);
        if (i < 0)
            FTexte[FTaille++] = u'-';
        while (n > 0)
            FTexte[FTaille++] = chiffres[--n];
        FTexte[FTaille++] = u' ';
        FTexte[FTaille++] = u'-';
        FTexte[FTaille++] = u' ';
    }
    QStringView Vue() const { return QStringView(FTexte, FTaille); }

private:
    char16_t FTexte[16];
    qsizetype FTaille = 0;
};

// Over the sum of a text's advances, each rounded up: the rounding of the
// whole and the rare pair a font draws wider apart (kerning mostly draws
// pairs closer).
constexpr qint32 kMargeAvances = 3;

// The answer boxes: read-only, framed as an edit, their text wrapped within
// their width (anywhere when a word is wider than the box).
constexpr qint32 kMargeReponseVisu = 1;
// Box frame and text margins on each side; with 2 more for the caret's
// room, what an answer's width needs to fit its box on one line.
constexpr qint32 kBordsReponse = 2 * (1 + kMargeReponseVisu);

void PrepareReponseVisu(QTextDocument& d, const QFont& police)
{
    d.setDefaultFont(police);
    d.setDocumentMargin(kMargeReponseVisu);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    d.setDefaultTextOption(option);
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
    // A plain pair, not a structured binding: clang before 16 cannot capture
    // a binding in a lambda, and the sanitizer builds use Debian's clang 14.
    for (const auto& touchePas : {std::pair{Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
                                  std::pair{Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub}}) {
        const QAbstractSlider::SliderAction pas = touchePas.second;
        connect(new QShortcut(QKeySequence(touchePas.first), this), &QShortcut::activated, this,
                [this, pas] { ScrollBox1->verticalScrollBar()->triggerAction(pas); });
    }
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

    // Rows are made as they come into view.
    connect(ScrollBox1->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { MontreLignesVisibles(); });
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
    // Shown again for the next respondent, the view starts as a new one
    // would: answers as labels unless the document says otherwise, at the
    // top of the page.
    affNumero = false;
    if (LNodes != nullptr) {
        OPE = dynamic_cast<TOptionDocVultar*>(LNodes->ParametresVultar());
        if (OPE != nullptr)
            affNumero = !OPE->RecapSaisieEnTexte;
    }
    LegendeBouton();
    FFichRapport = FichRapport;
    PanelRapport->setVisible(!FichRapport.isEmpty() && FileExists(FichRapport));
    ScrollBox1->verticalScrollBar()->setValue(0);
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
    if (!FPageLue) {
        ConstruitPage();
        return;
    }
    // Only the closed answers' texts change: the columns were measured on
    // the answers as labels whichever way they are shown.
    for (LignePage& ligne : FLignes) {
        if (ligne.Entete || !ligne.Fermee)
            continue;
        MesureReponse(ligne, TexteReponse(ligne.Question));
        ligne.Perimee = !ligne.Controles.isEmpty();
    }
    FListeAFaire = true;
    // A longer or shorter answer takes more or fewer lines.
    if (FLargeurPage > 0)
        MetEnPage(FLargeurPage);
    MontreLignesVisibles();
}

void TVisuFichecourante::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!FPageLue) {
        ConstruitPage();
        return;
    }
    const qint32 W = width();
    if (W > 499 && W != FLargeurPage)
        MetEnPage(W);
    MontreLignesVisibles();
}

bool TVisuFichecourante::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Wheel) {
        QScrollBar* barre = ScrollBox1->verticalScrollBar();
        barre->setValue(barre->value() - static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true;
    }
    if (watched == ScrollBox1->viewport() && event->type() == QEvent::Resize)
        MontreLignesVisibles();
    return QDialog::eventFilter(watched, event);
}

QLabel* TVisuFichecourante::Puce(LignePage& ligne)
{
    auto* puce = new QLabel(PageScrollBox1);
    puce->setPixmap(Image1->pixmap());
    ligne.Controles << puce;
    return puce;
}

QString TVisuFichecourante::TexteReponse(qint32 i) const
{
    TVultarQuestion* q = P->GetQuestion(i);
    if (!(affNumero && dynamic_cast<TvultarQuali*>(q) != nullptr))
        return TexteColonne(i);
    QString texte = q->GetEditText();
    for (qint32 k = i + 1; k <= P->NBChamps() && EstLienVisu(P->GetQuestion(k)); ++k)
        texte += P->GetQuestion(k)->GetAsString();
    return texte;
}

QString TVisuFichecourante::TexteColonne(qint32 i) const
{
    QString texte = P->GetQuestion(i)->GetAsString();
    for (qint32 k = i + 1; k <= P->NBChamps() && EstLienVisu(P->GetQuestion(k)); ++k)
        texte += P->GetQuestion(k)->GetAsString();
    return texte;
}

void TVisuFichecourante::ConstruitPage()
{
    const qint32 W = width();
    if (W <= 499 || P == nullptr)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    LitPage();
    MetEnPage(W);
    MontreLignesVisibles();
    QGuiApplication::restoreOverrideCursor();
}

// Adds up the pieces of an answer's text as they come, by the tables of
// advances, without the text being made.
class TVisuFichecourante::Mesureur final : public TSuiteTexte
{
public:
    explicit Mesureur(TVisuFichecourante& vue) : FVue(vue) {}
    void Ajoute(QStringView morceau) override
    {
        if (!M.Additive || morceau.isEmpty())
            return;
        const char16_t* c = morceau.utf16();
        const char16_t* const fin = c + morceau.size();
        qint64 somme = M.Avances;
        char16_t avant = M.Dernier;
        if (M.Vide) {
            const char16_t u = *c;
            if (u >= 256 || FVue.FAvancesFixes[u] < 0) {
                M.Additive = false;
                return;
            }
            somme += FVue.FAvancesFixes[u];
            M.Premier = u;
            M.Vide = false;
            avant = u;
            ++c;
        }
        // The row of the pairs that start with the character before.
        const qint32* const paires = FVue.FAvancesPaires.data();
        const qint32* suivantes = paires + (size_t(avant) << 8);
        for (; c != fin; ++c) {
            const char16_t u = *c;
            if (u >= 256) {
                M.Additive = false;
                return;
            }
            qint32 avance = suivantes[u];
            if (avance <= kPaireJointe) {
                avance = FVue.AvancePaire(char16_t((suivantes - paires) >> 8), u);
                if (avance == kPaireJointe) {
                    M.Additive = false;
                    return;
                }
            }
            somme += avance;
            suivantes = paires + (size_t(u) << 8);
        }
        M.Avances = somme;
        M.Dernier = char16_t((suivantes - paires) >> 8);
    }

    Mesure M;

private:
    TVisuFichecourante& FVue;
};

namespace {

// The same lines as `gardees`, known at once when they are the very texts
// kept (the titles stay as they are from one respondent to the next).
bool MemesLignes(const TStringList& lignes, const QStringList& gardees)
{
    if (lignes.Count() != gardees.size())
        return false;
    for (int k = 0; k < lignes.Count(); ++k) {
        const QString& a = lignes[k];
        const QString& b = gardees[k];
        if (a.size() != b.size() || (a.constData() != b.constData() && a != b))
            return false;
    }
    return true;
}

} // namespace

// Reads every listed question's texts. The columns' widths need them all,
// whatever part of the page is in view, but only the widest decide them:
// an answer drawn as the sum of its characters' advances (most answers:
// whole advances, no pair joined) is measured by that sum as its kind gives
// its text in pieces; any other is bounded first, and only those that may
// be the widest are shaped. From one respondent to the next the rows are the
// same but for their answers: a row whose label is made of what it was made
// of keeps its label, its measures and its controls, and its box is given
// its answer when it comes into view.
void TVisuFichecourante::LitPage()
{
    L.clear();
    const bool policesNeuves = PrepareAvances();
    const bool dejaLue = FPageLue && !policesNeuves;
    // Controls drawn in another font are made again.
    if (policesNeuves)
        for (LignePage& ligne : FLignes)
            LibereControles(ligne);
    ++FLectures;
    FPageLue = true;
    FLargeurPage = -1;

    const qint32 hauteurNormale = QFontMetrics(PbTemp->font()).height();
    const qint32 hauteurGrasse = QFontMetrics(pbGras->font()).height();
    const qint32 n = qMax(0, P->NBChamps());
    // The page only looks at the questions: asking for them is needed only
    // where their properties are read lazily, when first asked for.
    const bool lectureParesseuse = P->UseBuffer() && P->UseOptimChargement();
    // A question still at its place is still a linked text or not while the
    // screens stand: the display order and a text's first title line are
    // not changed without the screens being made again.
    const bool liensTenus = !lectureParesseuse && FLiensDe == P && FRevisionLiens == P->RevisionEcrans() &&
                            FQuestions.size() == size_t(n) + 2;
    if (!liensTenus) {
        FQuestions.assign(size_t(n) + 2, nullptr);
        FLiens.assign(size_t(n) + 2, 0);
    }
    if (FMesures.size() < size_t(n) + 2)
        FMesures.resize(size_t(n) + 2);
    // The questions it gives are a run from the first: when it gives the
    // last one of the display order, it gives them all.
    qint32 affichees = qMin(n, P->NbQuestionsAffichage());
    if (lectureParesseuse || (affichees > 0 && P->GetQuestion(affichees) == nullptr))
        affichees = 0;
    for (qint32 i = 1; i <= n; ++i) {
        TVultarQuestion* q = i <= affichees ? P->QuestionAffichage(i - 1) : P->GetQuestion(i);
        if (q != FQuestions[size_t(i)]) {
            FQuestions[size_t(i)] = q;
            FLiens[size_t(i)] = EstLienVisu(q) ? 1 : 0;
        }
    }
    FLiensDe = P;
    FRevisionLiens = P->RevisionEcrans();
    // Each answer measured once, joined to the linked texts after it: the
    // last question first.
    Mesureur mesureur(*this);
    for (qint32 i = n; i >= 1; --i) {
        TVultarQuestion* q = FQuestions[size_t(i)];
        if (q == nullptr)
            continue;
        mesureur.M = Mesure();
        TexteReponseEnMorceaux(*q, mesureur);
        FMesures[size_t(i)] = FLiens[size_t(i) + 1] ? Joint(mesureur.M, FMesures[size_t(i) + 1]) : mesureur.M;
    }

    // The answer column: "i - answer" of every listed question, a linked
    // text's own included. A bound over the column's least width may widen
    // it; only those are shaped.
    qint32 wA = 121;
    qint32 exactes = 0;
    struct Candidat
    {
        qint32 Borne;
        qint32 Question;
    };
    std::vector<Candidat> colonne;
    // "i - " then the answer: the advances of "i - " kept for each i.
    if (FAvancesNumeros.size() < size_t(n) + 1)
        FAvancesNumeros.resize(size_t(n) + 1, kAvancesAFaire);
    auto candidat = [&](qint32 i) {
        const Mesure& m = FMesures[size_t(i)];
        const qint64 numero = FAvancesNumeros[size_t(i)];
        if (m.Additive && numero >= 0) {
            if (m.Vide) {
                exactes = qMax(exactes, qint32((numero + 32) >> 6));
                return;
            }
            // "i - " ends with a blank.
            const qint32 avance = FAvancesPaires[size_t(u' ') << 8 | m.Premier];
            if (avance > kPaireJointe && numero + avance - FAvancesFixes[m.Premier] + m.Avances >= 0) {
                exactes =
                    qMax(exactes, qint32((numero + avance - FAvancesFixes[m.Premier] + m.Avances + 32) >> 6));
                return;
            }
        }
        const qint32 largeur = LargeurColonne(i, m);
        if (largeur >= 0) {
            exactes = qMax(exactes, largeur);
            return;
        }
        bool exacte = false;
        const qint32 borne = BorneColonne(i, TexteColonne(i), exacte);
        if (exacte)
            exactes = qMax(exactes, borne);
        else if (borne > wA)
            colonne.push_back({borne, i});
    };
    // A row of the kind asked for at its place: controls of another kind
    // are freed.
    auto genre = [this](LignePage& ligne, bool entete, bool puce, bool dansTableau) {
        if (ligne.Entete != entete || ligne.Puce != puce || ligne.DansTableau != dansTableau)
            LibereControles(ligne);
        ligne.Entete = entete;
        ligne.Puce = puce;
        ligne.DansTableau = dansTableau;
    };
    // Whether every row is the last showing's at its place with the same
    // label: the label column is then as wide as it was.
    bool memesLibelles = dejaLue;
    size_t k = 0;
    bool T = false;
    for (qint32 i = 1; i <= n; ++i) {
        TVultarQuestion* q = FQuestions[size_t(i)];
        if (q == nullptr)
            continue;
        // The document's element of the question; null without a document
        // or without an element. A question without an element is listed:
        // nothing marks it as hidden from the review.
        const TObjetDV* element = nullptr;
        qint32 index = -1;
        if (LNodes != nullptr) {
            index = LNodes->IndexOfNoVulQuestion(LNodes->NoElementDeQuestion(*P, i), nullptr);
            element = index >= 0 ? LNodes->GetObjetDV(index) : nullptr;
            if (element != nullptr && !element->VisibleRecapSaisie())
                continue;
        }
        if (q->TypeTableau == 1) {
            QString entete;
            const TObjetDV* avant = index > 0 ? LNodes->GetObjetDV(index - 1) : nullptr;
            if (avant != nullptr && InheritsFrom(avant, QStringLiteral("TDVDebTableau")))
                entete = avant->Libelle();
            else
                entete = LignesJointesVisu(q->gettableau());
            if (!entete.isEmpty()) {
                if (k == FLignes.size())
                    FLignes.emplace_back();
                LignePage& ligne = FLignes[k++];
                if (!(dejaLue && ligne.Entete && ligne.Question == i && ligne.Libelle == entete)) {
                    memesLibelles = false;
                    genre(ligne, true, true, false);
                    if (!ligne.Controles.isEmpty() && ligne.Libelle != entete)
                        static_cast<QLabel*>(ligne.Controles[1])->setText(entete);
                    ligne.Question = i;
                    ligne.Libelle = entete;
                    ligne.Objet = nullptr;
                }
                T = true;
            }
        }
        if (FLiens[size_t(i)] != 0) {
            // Shown after the answer it follows, but its own answer and
            // those after it bound the column too.
            candidat(i);
            T = T && q->TypeTableau != 2;
            continue;
        }
        const QString libelleDocument = element != nullptr ? element->Libelle() : QString();
        if (k == FLignes.size())
            FLignes.emplace_back();
        LignePage& ligne = FLignes[k++];
        const bool reprise = dejaLue && !ligne.Entete && ligne.Question == i && ligne.DansTableau == T &&
                             ligne.DuDocument == (element != nullptr) &&
                             (element != nullptr ? ligne.SourceLibelle == libelleDocument
                                                 : MemesLignes(q->FTitre, ligne.SourceTitre));
        if (!reprise) {
            memesLibelles = false;
            genre(ligne, false, !T, T);
            ligne.Question = i;
            ligne.DuDocument = element != nullptr;
            ligne.SourceLibelle = libelleDocument;
            ligne.SourceTitre = element != nullptr ? QStringList() : q->FTitre.ToQStringList();
            FaitLibelle(ligne,
                        NumeroVisu(i) +
                            (element != nullptr ? libelleDocument : ligne.SourceTitre.join(QLatin1Char(' '))),
                        T ? hauteurNormale : hauteurGrasse);
        }
        if (ligne.Objet != q) {
            ligne.Objet = q;
            ligne.Fermee = dynamic_cast<TvultarQuali*>(q) != nullptr;
        }
        // The answer shown: the one the column measures but for closed
        // answers shown as codes.
        const qint32 largeur = affNumero && ligne.Fermee ? -1 : Largeur64(FMesures[size_t(i)]);
        if (largeur >= 0) {
            ligne.LargeurReponse = largeur;
            ligne.ReponseMesuree = true;
        } else {
            MesureReponse(ligne, TexteReponse(i));
        }
        // Its box takes the new answer when it comes into view.
        ligne.Perimee = !ligne.Controles.isEmpty();
        candidat(i);
        T = T && q->TypeTableau != 2;
    }
    if (k != FLignes.size()) {
        memesLibelles = false;
        for (size_t r = k; r < FLignes.size(); ++r)
            LibereControles(FLignes[r]);
        FLignes.erase(FLignes.begin() + qsizetype(k), FLignes.end());
    }

    wA = qMax(wA, exactes);
    // The widest first: a text bounded below the width found so far cannot
    // widen the column.
    std::sort(colonne.begin(), colonne.end(),
              [](const Candidat& a, const Candidat& b) { return a.Borne > b.Borne; });
    for (const Candidat& c : colonne) {
        if (c.Borne <= wA)
            break;
        wA = qMax(wA, Largeur(NumeroVisu(c.Question) + TexteColonne(c.Question), false));
    }
    if (!memesLibelles) {
        // The label column's candidates: a bound on the bold label's
        // width + 20, the label.
        qint32 wQ = 121;
        std::vector<std::pair<qint32, const QString*>> titres;
        for (const LignePage& ligne : FLignes)
            if (!ligne.Entete && ligne.LargeurGras + 20 > wQ)
                titres.push_back({ligne.LargeurGras + 20, &ligne.Libelle});
        std::sort(titres.begin(), titres.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [borne, libelle] : titres) {
            if (borne <= wQ)
                break;
            wQ = qMax(wQ, Largeur(*libelle, true) + 20);
        }
        FwQNaturel = wQ;
    }
    FwANaturel = wA;
    FListeAFaire = true;
}

void TVisuFichecourante::FaitLibelle(LignePage& ligne, const QString& libelle, qint32 hauteurLigne)
{
    if (!ligne.Controles.isEmpty() && ligne.Libelle != libelle)
        static_cast<QLabel*>(ligne.Controles[ligne.Puce ? 1 : 0])->setText(libelle);
    ligne.Libelle = libelle;
    ligne.LargeurGras = LargeurMajoree(libelle, true);
    ligne.LargeurLibelle = ligne.DansTableau ? LargeurMajoree(libelle, false) : ligne.LargeurGras;
    ligne.LibelleMesure = FLargeurs[ligne.DansTableau ? 0 : 1].contains(libelle);
    ligne.HauteurLigne = hauteurLigne;
}

void TVisuFichecourante::LibereControles(LignePage& ligne)
{
    qDeleteAll(ligne.Controles);
    ligne.Controles.clear();
    ligne.TexteBoite.clear();
    ligne.Perimee = false;
}

qint32 TVisuFichecourante::BorneColonne(qint32 i, const QString& texte, bool& exacte)
{
    const qint32 numero = SommeAvances(NumeroCourt(i).Vue(), false);
    const qint32 suivantes = SommeAvances(texte, false);
    exacte = numero < 0 || suivantes < 0;
    return exacte ? Largeur(NumeroVisu(i) + texte, false) : numero + suivantes + kMargeAvances;
}

void TVisuFichecourante::ListeControles()
{
    FListeAFaire = false;
    L.clear();
    for (const LignePage& ligne : FLignes)
        if (!ligne.Perimee)
            L << ligne.Controles;
}

qint32 TVisuFichecourante::Largeur(const QString& texte, bool gras)
{
    QHash<QString, qint32>& largeurs = FLargeurs[gras ? 1 : 0];
    if (const auto it = largeurs.constFind(texte); it != largeurs.cend())
        return *it;
    // Answers change with every respondent: the texts of a few showings.
    if (largeurs.size() > 100000)
        largeurs.clear();
    const qint32 l = QFontMetrics(gras ? pbGras->font() : PbTemp->font()).horizontalAdvance(texte);
    largeurs.insert(texte, l);
    return l;
}

qint32 TVisuFichecourante::LargeurMajoree(const QString& texte, bool gras)
{
    const QHash<QString, qint32>& largeurs = FLargeurs[gras ? 1 : 0];
    if (const auto it = largeurs.constFind(texte); it != largeurs.cend())
        return *it;
    const qint32 avances = SommeAvances(texte, gras);
    return avances >= 0 ? avances + kMargeAvances : Largeur(texte, gras);
}

qint32 TVisuFichecourante::SommeAvances(QStringView texte, bool gras)
{
    std::array<qint32, 256>& table = FAvances[gras ? 1 : 0];
    if (!FAvancesFaites[gras ? 1 : 0]) {
        const QFontMetricsF police(gras ? pbGras->font() : PbTemp->font());
        for (int c = 0; c < 256; ++c) {
            const bool controle = c < 0x20 || (c >= 0x7f && c < 0xa0);
            table[size_t(c)] =
                controle ? 0 : qMax(1, qint32(std::ceil(police.horizontalAdvance(QChar(char16_t(c))))));
        }
        FAvancesFaites[gras ? 1 : 0] = true;
    }
    qint32 somme = 0;
    for (const QChar c : texte) {
        const qint32 avance = c.unicode() < 256 ? table[c.unicode()] : 0;
        if (avance == 0)
            return -1;
        somme += avance;
    }
    return somme;
}

bool TVisuFichecourante::PrepareAvances()
{
    if (FAvancesFixesFaites && PbTemp->font() == FPolices[0] && pbGras->font() == FPolices[1])
        return false;
    // A measure kept is one of these fonts': none is kept over a change.
    FPolices[0] = PbTemp->font();
    FPolices[1] = pbGras->font();
    FLargeurs[0].clear();
    FLargeurs[1].clear();
    FAvancesFaites[0] = FAvancesFaites[1] = false;
    FAvancesNumeros.clear();
    // In 64ths of a pixel, as the font engine adds advances up.
    const QFontMetricsF police(FPolices[0]);
    for (int c = 0; c < 256; ++c) {
        const bool controle = c < 0x20 || (c >= 0x7f && c < 0xa0);
        const qreal avance = controle ? -1 : police.horizontalAdvance(QString(QChar(char16_t(c)))) * 64;
        FAvancesFixes[size_t(c)] =
            avance >= 0 && avance == std::floor(avance) && avance < 1e6 ? qint32(avance) : -1;
    }
    FAvancesPaires.assign(size_t(256) * 256, kCrenageInconnu);
    const bool avant = FAvancesFixesFaites;
    FAvancesFixesFaites = true;
    return avant;
}

TVisuFichecourante::Mesure TVisuFichecourante::MesureTexte(QStringView texte)
{
    Mesureur mesureur(*this);
    mesureur.Ajoute(texte);
    return mesureur.M;
}

TVisuFichecourante::Mesure TVisuFichecourante::Joint(const Mesure& a, const Mesure& b)
{
    // A text that is not additive may have been left empty of measures.
    if (!a.Additive)
        return a;
    if (!b.Additive || a.Vide)
        return b;
    if (b.Vide)
        return a;
    Mesure m = a;
    const qint32 crenage = Crenage(a.Dernier, b.Premier);
    if (crenage == kPaireJointe) {
        m.Additive = false;
        return m;
    }
    m.Avances = a.Avances + crenage + b.Avances;
    m.Dernier = b.Dernier;
    return m;
}

qint32 TVisuFichecourante::Largeur64(const Mesure& m)
{
    if (!m.Additive || m.Avances < 0)
        return -1;
    // Rounded as the font's metrics round a width.
    return qint32((m.Avances + 32) >> 6);
}

qint32 TVisuFichecourante::LargeurColonne(qint32 i, const Mesure& m)
{
    if (!m.Additive)
        return -1;
    if (i < 0 || i > 1000000)
        return Largeur64(Joint(MesureTexte(NumeroCourt(i).Vue()), m));
    if (size_t(i) >= FAvancesNumeros.size())
        FAvancesNumeros.resize(size_t(i) + 1, kAvancesAFaire);
    qint64& numero = FAvancesNumeros[size_t(i)];
    if (numero == kAvancesAFaire) {
        const Mesure mesure = MesureTexte(NumeroCourt(i).Vue());
        numero = mesure.Additive ? mesure.Avances : -1;
    }
    if (numero < 0)
        return -1;
    qint64 somme = numero;
    if (!m.Vide) {
        // "i - " ends with a blank.
        qint32 avance = FAvancesPaires[size_t(u' ') << 8 | m.Premier];
        if (avance <= kPaireJointe)
            avance = AvancePaire(u' ', m.Premier);
        if (avance == kPaireJointe)
            return -1;
        somme += avance - FAvancesFixes[m.Premier] + m.Avances;
    }
    return somme < 0 ? -1 : qint32((somme + 32) >> 6);
}

qint32 TVisuFichecourante::AvancePaire(char16_t a, char16_t b)
{
    qint32& avance = FAvancesPaires[size_t(a) << 8 | b];
    if (avance == kCrenageInconnu) {
        const qint32 crenage =
            FAvancesFixes[a] < 0 || FAvancesFixes[b] < 0 ? kPaireJointe : CrenagePaire(QChar(a), QChar(b));
        avance = crenage == kPaireJointe ? kPaireJointe : FAvancesFixes[b] + crenage;
    }
    return avance;
}

qint32 TVisuFichecourante::Crenage(char16_t a, char16_t b)
{
    const qint32 avance = AvancePaire(a, b);
    return avance == kPaireJointe ? kPaireJointe : avance - FAvancesFixes[b];
}

qint32 TVisuFichecourante::CrenagePaire(QChar a, QChar b)
{
    const QChar deux[2] = {a, b};
    const QString paire(deux, 2);
    // Two characters drawn as one glyph (a ligature) or as more may change
    // with their neighbours: texts holding them are shaped.
    QTextLayout mise(paire, PbTemp->font());
    mise.beginLayout();
    mise.createLine();
    mise.endLayout();
    qsizetype glyphes = 0;
    for (const QGlyphRun& suite : mise.glyphRuns())
        glyphes += suite.glyphIndexes().size();
    const qreal largeur = QFontMetricsF(PbTemp->font()).horizontalAdvance(paire) * 64;
    if (glyphes != 2 || largeur != std::floor(largeur))
        return kPaireJointe;
    return qint32(largeur) - FAvancesFixes[a.unicode()] - FAvancesFixes[b.unicode()];
}

void TVisuFichecourante::MesureReponse(LignePage& ligne, const QString& texte)
{
    const qint32 exacte = Largeur64(MesureTexte(texte));
    if (exacte >= 0) {
        ligne.LargeurReponse = exacte;
        ligne.ReponseMesuree = true;
        return;
    }
    ligne.LargeurReponse = LargeurMajoree(texte, false);
    ligne.ReponseMesuree = FLargeurs[0].contains(texte);
}

// Places the rows for a window `W` pixels wide; only the rows already made
// have controls to move.
void TVisuFichecourante::MetEnPage(qint32 W)
{
    FLargeurPage = W;
    qint32 wQ = FwQNaturel, wA = FwANaturel;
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
    FwQ = qMax(1, wQ);
    FwA = wA;

    const qint32 uneLigne = HauteurUneLigne();
    // Page coordinates: the scroll area keeps its position over them.
    qint32 Y = 20;
    for (LignePage& ligne : FLignes) {
        ligne.Y = Y;
        if (ligne.Entete) {
            Y += 23;
            continue;
        }
        // A label bounded over its column is measured: its lines follow
        // from its own width.
        if (ligne.LargeurLibelle > FwQ && !ligne.LibelleMesure) {
            ligne.LargeurLibelle = Largeur(ligne.Libelle, !ligne.DansTableau);
            ligne.LibelleMesure = true;
        }
        ligne.Hauteur = ligne.HauteurLigne * ((ligne.LargeurLibelle - 1) / FwQ + 1);
        ligne.HauteurReponse =
            ligne.LargeurReponse + kBordsReponse + 2 <= FwA ? uneLigne : HauteurReponse(ligne, uneLigne);
        // A long answer wraps in its box rather than being cut at its
        // edge: the row is as high as its box needs, with the gap a
        // one-line row leaves under its box.
        Y += qMax(ligne.Hauteur < 31 ? 33 : ligne.Hauteur + 3, ligne.HauteurReponse + 13);
    }
    for (LignePage& ligne : FLignes)
        if (!ligne.Controles.isEmpty())
            PlaceLigne(ligne);

    if (PanelFin == nullptr) {
        PanelFin = new QFrame(PageScrollBox1);
        PanelFin->setObjectName(QStringLiteral("PanelFin"));
        PanelFin->setFrameShape(QFrame::NoFrame);
    }
    PanelFin->setGeometry(0, Y, 10, 10);
    PanelFin->show();
    PageScrollBox1->resize(qMax(W - 40, 20 + FwQ + 50 + FwA + 20), Y + PanelFin->height());
}

void TVisuFichecourante::MontreLignesVisibles()
{
    if (!FPageLue || FLargeurPage < 0)
        return;
    // The rows in view and a view's height on either side, so that scrolling
    // finds the next ones made.
    const qint32 haut = ScrollBox1->verticalScrollBar()->value();
    const qint32 etendue = qMax(ScrollBox1->viewport()->height(), height());
    const qint32 debut = haut - etendue;
    const qint32 fin = haut + 2 * etendue;
    // A box made at an earlier showing takes its new answer once in view
    // (its top stands 2 pixels over its row): the rows around it are not
    // laid out again for answers nobody sees.
    const qint32 finVue = haut + ScrollBox1->viewport()->height();
    bool nouvelles = false;
    for (LignePage& ligne : FLignes) {
        if (ligne.Y > fin)
            break;
        const qint32 bas = ligne.Y + qMax(qMax(ligne.Hauteur, ligne.HauteurReponse), 33);
        if (ligne.Controles.isEmpty() && bas >= debut) {
            ConstruitLigne(ligne);
            nouvelles = true;
        } else if (ligne.Perimee && bas >= haut && ligne.Y - 2 <= finVue) {
            const QString texte = TexteReponse(ligne.Question);
            if (texte != ligne.TexteBoite) {
                static_cast<QTextEdit*>(ligne.Controles.back())->setPlainText(texte);
                ligne.TexteBoite = texte;
            }
            ligne.Perimee = false;
            nouvelles = true;
        }
    }
    if (!nouvelles && !FListeAFaire)
        return;
    // Page order, whatever order the rows came into view.
    ListeControles();
}

void TVisuFichecourante::ConstruitLigne(LignePage& ligne)
{
    if (ligne.Puce)
        Puce(ligne);
    if (ligne.Entete) {
        auto* titre = new QLabel(ligne.Libelle, PageScrollBox1);
        titre->setObjectName(QStringLiteral("EnteteTableau"));
        titre->setFont(pbGras->font());
        titre->setWordWrap(true);
        ligne.Controles << titre;
    } else {
        auto* etiquette = new QLabel(ligne.Libelle, PageScrollBox1);
        etiquette->setObjectName(QStringLiteral("LibelleQuestion"));
        etiquette->setFont(ligne.DansTableau ? PbTemp->font() : pbGras->font());
        etiquette->setWordWrap(true);
        ligne.Controles << etiquette;
        auto* reponse = new QTextEdit(PageScrollBox1);
        reponse->setObjectName(QStringLiteral("ReponseQuestion"));
        // Measured in this font (HauteurReponse), shown in it.
        reponse->setFont(PbTemp->font());
        reponse->setReadOnly(true);
        reponse->setFocusPolicy(Qt::ClickFocus);
        // One pixel of frame, as HauteurReponse counts it.
        reponse->setFrameStyle(QFrame::Box | QFrame::Plain);
        reponse->setLineWidth(1);
        // Drawn in the frame colour of an edit, not in the text's black.
        QPalette cadre = reponse->palette();
        cadre.setColor(QPalette::WindowText, cadre.color(QPalette::Mid));
        reponse->setPalette(cadre);
        reponse->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        reponse->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        reponse->setLineWrapMode(QTextEdit::WidgetWidth);
        PrepareReponseVisu(*reponse->document(), PbTemp->font());
        reponse->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        ligne.TexteBoite = TexteReponse(ligne.Question);
        reponse->setPlainText(ligne.TexteBoite);
        ligne.Controles << reponse;
    }
    PlaceLigne(ligne);
    for (QWidget* w : ligne.Controles)
        w->show();
}

void TVisuFichecourante::PlaceLigne(LignePage& ligne)
{
    const qint32 x0 = 20;
    qsizetype k = 0;
    if (ligne.Puce)
        ligne.Controles[k++]->setGeometry(x0, ligne.Y, 12, 12);
    if (ligne.Entete) {
        QWidget* titre = ligne.Controles[k];
        const qint32 largeur = FLargeurPage - 121;
        titre->setGeometry(x0 + 20, ligne.Y, largeur, titre->heightForWidth(largeur));
        return;
    }
    ligne.Controles[k]->setGeometry(ligne.DansTableau ? x0 + 30 : x0 + 20, ligne.Y, FwQ, ligne.Hauteur);
    ligne.Controles[k + 1]->setGeometry(x0 + FwQ + 50, ligne.Y - 2, FwA, ligne.HauteurReponse);
}

qint32 TVisuFichecourante::HauteurUneLigne() const
{
    return qMax<qint32>(20, QFontMetrics(PbTemp->font()).lineSpacing() + 2 * (1 + kMargeReponseVisu));
}

qint32 TVisuFichecourante::HauteurReponse(LignePage& ligne, qint32 uneLigne)
{
    if (ligne.LargeurReponse + kBordsReponse + 2 <= FwA)
        return uneLigne;
    const QString texte = TexteReponse(ligne.Question);
    // Only bounded so far: its own width decides.
    if (!ligne.ReponseMesuree) {
        ligne.LargeurReponse = Largeur(texte, false);
        ligne.ReponseMesuree = true;
        if (ligne.LargeurReponse + kBordsReponse + 2 <= FwA)
            return uneLigne;
    }
    QTextDocument mesure;
    PrepareReponseVisu(mesure, PbTemp->font());
    mesure.setPlainText(texte);
    mesure.setTextWidth(qMax(1, FwA - 2));
    return qMax(uneLigne, qint32(std::ceil(mesure.size().height())) + 2);
}
