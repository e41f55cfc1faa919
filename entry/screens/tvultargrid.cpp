#include "entry/screens/tvultargrid.h"
#include "entry/options/calculsignale.h"
#include "entry/options/membresindividu.h"
#include "entry/options/questionssaisie.h"
#include "entry/options/reglesreponse.h"
#include "entry/options/tbouclelongue.h"
#include "entry/options/tindividucorrige.h"
#include "entry/screens/champreponse.h"
#include "entry/screens/membresfenetre.h"

#include "platform/beeper.h"
#include "platform/exception.h"
#include "platform/gardecommande.h"
#include "platform/messagebox.h"
#include "platform/tcanvas.h"
#include "platform/winpath.h"
#include "questionnaire/formatreel.h"
#include "questionnaire/questiontypes.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tvultarsaisie.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <utility>

namespace {

// The character the answers use between several codes or values.
QString BarresGrille(QString texte)
{
    return texte.replace(QChar(0x00A4), QLatin1Char('/'));
}

bool TexteLieGrille(TVultarQuestion* q)
{
    auto* texte = dynamic_cast<TvultarTexte*>(q);
    return texte != nullptr && texte->isLink();
}

constexpr qint32 kLargeurDefautGrille = 64;
// A text question holds at most this many characters of a typed value.
constexpr qint32 kMorceauTexteGrille = 254;

} // namespace

TVultarGrid::TVultarGrid(QWidget* parent)
    : TDrawGrid(parent), FParam(std::make_unique<TvultarParam>()), FSaisie(std::make_unique<TvultarSaisie>())
{
    FSaisie->SetParam(FParam.get());
    FSaisie->SetReadOnly(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SetRowCount(1);
    SetColCount(1);
    FEditeur = new QLineEdit(viewport());
    FEditeur->setObjectName(QStringLiteral("EditeurGrille"));
    FEditeur->setFrame(false);
    FEditeur->hide();
    FEditeur->installEventFilter(this);
    ChampReponse::BipSurRefus(FEditeur);
    connect(FEditeur, &QLineEdit::textEdited, this, [this] { FEditeurModifie = true; });
}

TVultarGrid::~TVultarGrid()
{
    FSaisie->SetOuvert(false);
    FParam->SetEstOuvert(false);
}

bool TVultarGrid::EstOuvert() const
{
    return FParam->EstOuvert() && FSaisie->Ouvert();
}

qint32 TVultarGrid::ConstruitQuestAffiche()
{
    LesQuestAffiche.clear();
    if (!FParam->EstOuvert())
        return 0;
    for (qint32 i = 1; i <= FParam->NBChamps(); ++i)
        if (!TexteLieGrille(FParam->GetQuestion(i)))
            LesQuestAffiche << i;
    return NbEcrans();
}

bool TVultarGrid::AvecRedressement() const
{
    return FParam->LeRed.Count() > 0;
}

void TVultarGrid::BornesEcran(qint32 s, qint32& premiere, qint32& derniere)
{
    premiere = LesQuestAffiche.value(s - 1, -1);
    derniere = s < NbEcrans() ? LesQuestAffiche[s] - 1 : FParam->NBChamps();
}

void TVultarGrid::Position(qint32 col, qint32 ligne, qint32& q, qint32& r) const
{
    q = FInverse ? ligne : col;
    r = FInverse ? col : ligne;
}

void TVultarGrid::ChargeIndividu(qint32 r)
{
    if (r >= 1 && r <= FSaisie->NbIndividus())
        FSaisie->SetIndividu(r);
}

class TVultarGrid::TOccupation
{
public:
    explicit TOccupation(TVultarGrid& grille) : FGrille(grille) { ++FGrille.FOccupe; }
    ~TOccupation()
    {
        if (--FGrille.FOccupe == 0 && FGrille.FARepeindre) {
            FGrille.FARepeindre = false;
            FGrille.viewport()->update();
        }
    }
    TOccupation(const TOccupation&) = delete;
    TOccupation& operator=(const TOccupation&) = delete;

private:
    TVultarGrid& FGrille;
};

TIndividuCorrige& TVultarGrid::ReprendIndividu(qint32 r)
{
    // Drawing and the editor may have left the questionnaire on this very
    // respondent with answers the file does not hold: the record is read.
    FSaisie->SetIndividu(0);
    FSaisie->SetIndividu(r);
    std::unique_ptr<TIndividuCorrige>& corrige = FCorriges[r];
    if (!corrige)
        corrige = std::make_unique<TIndividuCorrige>();
    corrige->Reprend(*FParam, r);
    return *corrige;
}

void TVultarGrid::StockeIndividu(TIndividuCorrige& corrige)
{
    corrige.Stocke(*FParam, *FSaisie);
    corrige.Suspend(*FParam, *FSaisie);
}

// ---- binding and layout -----------------------------------------------------------

void TVultarGrid::SetFichierVultar(const QString& Value)
{
    if (Value == FFichier)
        return;
    FFichier = Value;
    FEditeur->hide();
    FCorriges.clear();
    FSaisie->SetOuvert(false);
    FParam->SetEstOuvert(false);
    SetFixedRows(0);
    SetFixedCols(0);
    SetRow(0);
    SetCol(0);
    FSaisie->SetExtension(ExtractFileExt(Value).mid(1));
    FParam->SetNom(ChangeFileExt(Value, QString()));
    bool ouvert = false;
    if (!Value.isEmpty()) {
        FParam->SetGereStx(true);
        FParam->SetFichierStx(true);
        FParam->SetEstOuvert(true);
        if (FParam->EstOuvert()) {
            if (Document != nullptr)
                AppliqueSuitesTransitions(*FParam, *Document);
            if (Modele != nullptr)
                FParam->CopieReglesScores(*Modele);
            FSaisie->SetReadOnly(!FEdit);
            FSaisie->SetOuvert(true);
            if (ChampsFictif && FSaisie->Ouvert())
                FSaisie->LoadValPlus();
        }
        ouvert = EstOuvert();
    }
    if (ouvert) {
        FSaisie->SetAvecRed(AvecRedressement());
        ConstruitQuestAffiche();
        AjusteNbIndividus();
        DimensionEcrans();
        CalculeLargeurs();
        FixeEntetes();
        PlaceEditeur();
    } else {
        LesQuestAffiche.clear();
        SetRowCount(1);
        SetColCount(1);
    }
    if (OnNomChange)
        OnNomChange();
}

void TVultarGrid::DimensionEcrans()
{
    const qint32 n = NbEcrans() + 1 + (AvecRedressement() ? 1 : 0);
    if (FInverse)
        SetRowCount(n);
    else
        SetColCount(n);
}

void TVultarGrid::AjusteNbIndividus()
{
    const qint32 n = FSaisie->NbIndividus();
    const qint32 lignes = FColVide ? n + 2 : (n == 0 ? 2 : n + 1);
    if (FInverse) {
        const qint32 avant = ColCount();
        SetColCount(lignes);
        for (qint32 c = avant; c < lignes; ++c)
            SetColWidth(c, FTaillePardefault > 0 ? FTaillePardefault : ColWidth(qMax(1, avant - 1)));
        MAJAffichageCol(lignes - 1);
    } else {
        SetRowCount(lignes);
        MAJAffichageRow(lignes - 1);
    }
}

void TVultarGrid::FixeEntetes()
{
    SetFixedRows(RowCount() > 1 ? 1 : 0);
    SetFixedCols(ColCount() > 1 ? 1 : 0);
    if (Row() < FixedRows())
        SetRow(FixedRows());
    if (Col() < FixedCols())
        SetCol(FixedCols());
}

void TVultarGrid::MAJ()
{
    if (!EstOuvert())
        return;
    const bool edition = FEdit;
    FEdit = false;
    FEditeur->hide();
    if (ChampsFictif)
        FSaisie->LoadValPlus();
    const qint32 col = Col(), ligne = Row();
    SetRowCount(1);
    SetColCount(1);
    LAcol = 1;
    LaRow = 1;
    FSaisie->SetAvecRed(AvecRedressement());
    ConstruitQuestAffiche();
    AjusteNbIndividus();
    DimensionEcrans();
    CalculeLargeurs();
    FixeEntetes();
    if (ligne < RowCount())
        SetRow(ligne);
    if (col < ColCount())
        SetCol(col);
    FEdit = edition;
    PlaceEditeur();
    viewport()->update();
}

qint32 TVultarGrid::LargeurTexte(const QString& texte) const
{
    return QFontMetrics(GridFont().ToQFont()).horizontalAdvance(texte) + 10;
}

QString TVultarGrid::TitreQuestion(TVultarQuestion* q)
{
    if (q == nullptr)
        return QString();
    const TStringList& titre = q->GetTitre();
    return titre.Count() > 0 ? titre[0] : QString();
}

void TVultarGrid::CalculeLargeurs()
{
    if (!FParam->EstOuvert())
        return;
    const qint32 ecrans = NbEcrans();
    const auto titreEcran = [this](qint32 s) -> QString {
        TVultarQuestion* q = FParam->GetQuestion(LesQuestAffiche[s - 1]);
        if (NumDesQuestions)
            return QStringLiteral("Q%1 : ").arg(s) + TitreQuestion(q);
        return TitreQuestion(q);
    };
    if (FInverse) {
        const qint32 n = FSaisie->NbIndividus();
        if (FTaillePardefault != -1 || n == 0) {
            const qint32 largeur = FTaillePardefault != -1 ? FTaillePardefault : 100;
            for (qint32 c = 1; c < ColCount(); ++c)
                SetColWidth(c, largeur);
        } else {
            // Each respondent's column holds its own widest cell, as drawn,
            // up to half the view (the rest of a longer one reads in the
            // cell's tooltip): one width for all, taken from one
            // respondent, cut the others' longer dates and answers.
            const qint32 plafond = qMax(1, LargeurVue() / 2);
            const qint32 courant = FSaisie->Individu();
            TBoucleLongue boucle(n);
            for (qint32 c = 1; c < ColCount(); ++c) {
                qint32 plus = kLargeurDefautGrille;
                if (c <= n) {
                    boucle.Avance(c);
                    plus = LargeurTexte(QString::number(c));
                    for (qint32 l = 1; l < RowCount(); ++l)
                        plus = qMax(plus, LargeurTexte(ContenuCellule(c, l).Texte));
                }
                SetColWidth(c, qMin(plafond, plus));
            }
            if (courant >= 1)
                ChargeIndividu(courant);
        }
        qint32 col0 = FTailleCol0;
        if (col0 == -1) {
            qint32 plus = 0;
            for (qint32 s = 1; s <= ecrans; ++s)
                plus = qMax(plus, LargeurTexte(titreEcran(s)));
            col0 = qMin(LargeurVue() / 2, plus);
        }
        SetColWidth(0, col0);
    } else if (FTailleCol) {
        // As the data sheet, turned: each question's column holds its title
        // and its widest cell as drawn (a date's day name, a closed
        // question's several answers), up to half the view; the rest of a
        // longer one reads in the cell's tooltip.
        const qint32 plafond = qMax(1, LargeurVue() / 2);
        const qint32 courant = FSaisie->Individu();
        QList<qint32> largeurs(ColCount(), kLargeurDefautGrille);
        for (qint32 s = 1; s <= ecrans && s < ColCount(); ++s)
            largeurs[s] = qMax(largeurs[s], LargeurTexte(titreEcran(s)));
        TBoucleLongue boucle(FSaisie->NbIndividus());
        for (qint32 r = 1; r <= FSaisie->NbIndividus(); ++r) {
            boucle.Avance(r);
            for (qint32 s = 1; s <= ecrans && s < ColCount(); ++s)
                largeurs[s] = qMax(largeurs[s], LargeurTexte(ContenuCellule(s, r).Texte));
        }
        for (qint32 s = 1; s <= ecrans && s < ColCount(); ++s)
            SetColWidth(s, qMin(plafond, largeurs[s]));
        SetColWidth(0, kLargeurDefautGrille);
        if (courant >= 1)
            ChargeIndividu(courant);
    } else {
        for (qint32 s = 1; s <= ecrans && s < ColCount(); ++s) {
            TVultarQuestion* q = FParam->GetQuestion(LesQuestAffiche[s - 1]);
            if (NumDesQuestions)
                SetColWidth(s, LargeurTexte(titreEcran(s)));
            else
                SetColWidth(s,
                            q == nullptr || q->GetTitre().Count() == 0 ? 10 : LargeurTexte(TitreQuestion(q)));
        }
        SetColWidth(0, kLargeurDefautGrille);
    }
    if (!FInverse && AvecRedressement())
        SetColWidth(ecrans + 1, LargeurTexte(QStringLiteral("Redressement")));
    viewport()->update();
}

qint32 TVultarGrid::LargeurVue() const
{
    // Laid out but not shown, the grid knows its size; its viewport keeps
    // the default one until the first show, which cut every answer of a
    // sheet measured at its opening to a few letters.
    return isVisible() ? viewport()->width() : contentsRect().width();
}

void TVultarGrid::AutoTailleCol0()
{
    if (!FInverse || !FParam->EstOuvert())
        return;
    qint32 plus = 0;
    for (qint32 n = 1; n <= FParam->NBChamps(); ++n) {
        TVultarQuestion* q = FParam->GetQuestion(n);
        const QString titre =
            NumDesQuestions ? QStringLiteral("Q%1 : ").arg(n) + TitreQuestion(q) : TitreQuestion(q);
        plus = qMax(plus, LargeurTexte(titre));
    }
    SetTailleCol0(plus + 10);
}

// ---- setters ----------------------------------------------------------------------------

void TVultarGrid::SetEdit(bool Value)
{
    if (Value == FEdit)
        return;
    if (!FParam->EstOuvert()) {
        FEdit = Value;
        return;
    }
    if (Value) {
        FSaisie->SetOuvert(false);
        FSaisie->SetReadOnly(false);
        FSaisie->SetOuvert(true);
        FEdit = true;
        PlaceEditeur();
    } else {
        ValideEditeur();
        const qint32 courant = FSaisie->Individu();
        FEditeur->hide();
        FSaisie->SetOuvert(false);
        FSaisie->SetReadOnly(true);
        FSaisie->SetOuvert(true);
        ChargeIndividu(courant);
        if (ChampsFictif)
            FSaisie->LoadValPlus();
        FEdit = false;
    }
}

void TVultarGrid::SetInverse(bool Value)
{
    if (Value == FInverse)
        return;
    FEditeur->hide();
    FInverse = Value;
    MAJ();
}

QString TVultarGrid::Redressement() const
{
    return FParam->Redressement();
}

void TVultarGrid::SetRedressement(const QString& Value)
{
    FParam->SetRedressement(Value);
    MAJ();
}

void TVultarGrid::SetTailleCol(bool Value)
{
    if (Value == FTailleCol)
        return;
    FTailleCol = Value;
    CalculeLargeurs();
}

void TVultarGrid::SetLibCourt(bool Value)
{
    if (Value == FLibCourt)
        return;
    FLibCourt = Value;
    CalculeLargeurs();
}

void TVultarGrid::SetColVide(bool Value)
{
    if (Value == FColVide)
        return;
    FColVide = Value;
    if (EstOuvert())
        AjusteNbIndividus();
}

void TVultarGrid::SetReponseText(bool Value)
{
    if (Value == FReponseTexte)
        return;
    FReponseTexte = Value;
    viewport()->update();
}

void TVultarGrid::SetTailleCol0(qint32 Value)
{
    if (Value == FTailleCol0)
        return;
    FTailleCol0 = Value;
    if (FInverse && Value >= 0)
        SetColWidth(0, Value);
}

void TVultarGrid::SetTaillePardefault(qint32 Value)
{
    if (Value == FTaillePardefault)
        return;
    FTaillePardefault = Value;
    if (FInverse && Value >= 0)
        for (qint32 c = 1; c < ColCount(); ++c)
            SetColWidth(c, Value);
}

void TVultarGrid::SetAffiche3D(bool b)
{
    FAffiche3D = b;
    viewport()->update();
}

// ---- computed cells ---------------------------------------------------------------------------

namespace {

// A computed question's edit text is its formula, which no operator types:
// the sheet shows its value instead.
QString TexteEditionGrille(TVultarQuestion* question)
{
    if (dynamic_cast<TvultarCalcul*>(question) != nullptr)
        return question->GetAsString();
    return question->GetEditText();
}

} // namespace

TVultarQuestion* TVultarGrid::QuestionCellule(qint32 col, qint32 ligne)
{
    if (!EstOuvert())
        return nullptr;
    qint32 q, r;
    Position(col, ligne, q, r);
    if (q < 1 || q > NbEcrans() || r < 1)
        return nullptr;
    return FParam->GetQuestion(LesQuestAffiche[q - 1]);
}

QString TVultarGrid::MotifSansSaisie(qint32 col, qint32 ligne)
{
    // The weighting column shows what the weighting gives each respondent:
    // a value typed there would be stored nowhere (and, on the new line,
    // would add an empty respondent).
    if (EstOuvert() && AvecRedressement()) {
        qint32 q, r;
        Position(col, ligne, q, r);
        if (q == NbEcrans() + 1 && r >= 1)
            return QStringLiteral("La colonne Redressement montre le coefficient que le fichier de "
                                  "redressement donne à chaque individu : il ne se tape pas ici.");
    }
    TVultarQuestion* question = QuestionCellule(col, ligne);
    if (question == nullptr || PrendReponseTapee(question))
        return {};
    qint32 q, r;
    Position(col, ligne, q, r);
    const qint32 numero = LesQuestAffiche[q - 1];
    if (dynamic_cast<TvultarCalcul*>(question) != nullptr)
        return QStringLiteral(
                   "La question Q%1 est calculée : sa formule en donne la valeur, qui ne se tape pas.")
            .arg(numero);
    if (dynamic_cast<TvultarVarClef*>(question) != nullptr)
        return QStringLiteral(
                   "La question Q%1 rattache l'enregistrement %2 à son individu : elle ne se corrige "
                   "pas ici. C'est le numéro de l'individu, dans son propre fichier, qui se change ; "
                   "ses enregistrements le suivent.")
            .arg(numero)
            .arg(r);
    if (MembresFenetre::EstSsQuestionnaire(question)) {
        const QString titre =
            question->GetTitre().Count() > 0 ? question->GetTitre()[0].trimmed() : QString();
        return QStringLiteral(
                   "La question Q%1%2 ouvre un sous-questionnaire : ses membres se saisissent dans la "
                   "fenêtre de saisie, à cette question, pas dans la feuille.")
            .arg(numero)
            .arg(titre.isEmpty() ? QString() : QStringLiteral(" « %1 »").arg(titre));
    }
    if (dynamic_cast<TVultarGUID*>(question) != nullptr)
        return QStringLiteral(
                   "La question Q%1 est l'identifiant que le programme donne à l'individu quand il "
                   "l'enregistre : elle ne se tape pas.")
            .arg(numero);
    return QStringLiteral(
               "La question Q%1 est remplie par le programme : elle ne prend pas de réponse tapée.")
        .arg(numero);
}

// ---- drawing ------------------------------------------------------------------------------

TVultarGrid::TContenu TVultarGrid::ContenuCellule(qint32 col, qint32 ligne)
{
    TContenu c;
    if (!EstOuvert())
        return c;
    qint32 q, r;
    Position(col, ligne, q, r);
    const qint32 n = FSaisie->NbIndividus();
    const bool selection = col == Col() && ligne == Row();
    if (q >= 1 && r >= 1) {
        c.Couleur = selection ? clWhite : clBlack;
        c.Fond = selection ? clBlack : clWhite;
        if (r > n)
            return c;
        ChargeIndividu(r);
        if (q > NbEcrans()) {
            if (AvecRedressement())
                c.Texte = QStringLiteral("%1")
                              .arg(FSaisie->CoefDeRedresse(), 8, 'f', 6)
                              .replace(QLatin1Char('.'), QLatin1Char(','));
            return c;
        }
        qint32 premiere, derniere;
        BornesEcran(q, premiere, derniere);
        TVultarQuestion* question = FParam->GetQuestion(premiere);
        if (question == nullptr)
            return c;
        if (question->Erreur()) {
            c.Texte = QStringLiteral("?");
            c.Couleur = selection ? clYellow : clRed;
            return c;
        }
        if (!FReponseTexte) {
            c.Texte = BarresGrille(TexteEditionGrille(question));
            return c;
        }
        if (dynamic_cast<TvultarDate*>(question) != nullptr && question->GetAsString().trimmed() == u"?") {
            c.Texte = QStringLiteral("?");
            c.Couleur = clRed;
            return c;
        }
        if (dynamic_cast<TvultarTexte*>(question) != nullptr && derniere > premiere) {
            c.Texte = question->TypeRep == StatutRep::NonConcerne ? QString() : question->GetAsString();
            for (qint32 k = premiere + 1; k <= derniere; ++k)
                if (TVultarQuestion* suite = FParam->GetQuestion(k))
                    c.Texte += suite->GetAsString();
            return c;
        }
        c.Texte = BarresGrille(question->GetAsString());
        return c;
    }

    c.Fixe = true;
    c.Fond = FixedColor;
    if (q == 0 && r >= 1) {
        if (r > n)
            return c;
        c.Texte = QString::number(r);
        if (FInverse) {
            c.Centre = true;
            if (col == Col()) {
                c.Couleur = clMaroon;
                c.Gras = true;
            }
        }
    } else if (r == 0 && q >= 1) {
        if (q > NbEcrans()) {
            c.Texte = AvecRedressement() ? QStringLiteral("Redressement") : QString();
            return c;
        }
        TVultarQuestion* question = FParam->GetQuestion(LesQuestAffiche[q - 1]);
        const bool titre = question != nullptr && question->GetTitre().Count() > 0;
        if (NumDesQuestions)
            c.Texte = QStringLiteral("Q%1 : ").arg(LesQuestAffiche[q - 1]) +
                      (titre ? TitreQuestion(question) : QString());
        else
            c.Texte = titre ? TitreQuestion(question) : QStringLiteral(" ");
    }
    return c;
}

void TVultarGrid::DrawCell(TCanvas& Canvas, qint32 col, qint32 row, const TRect& rect, bool)
{
    if (!EstOuvert())
        return;
    try {
        const TContenu c = ContenuCellule(col, row);
        if (!c.Fixe || !FAffiche3D) {
            Canvas.SetBrush(TBrush{c.Fond, TBrushStyle::bsSolid});
            Canvas.FillRect(rect);
        } else {
            Canvas.SetBrush(TBrush{FixedColor, TBrushStyle::bsSolid});
            Canvas.FillRect(rect);
        }
        Canvas.SetBrush(TBrush{clWhite, TBrushStyle::bsClear});
        TFont police = GridFont();
        police.SetColor(c.Couleur);
        if (c.Gras)
            police.SetStyle(police.Style() | TFontStyle::fsBold);
        Canvas.SetFont(police);
        const qint32 largeur = Canvas.TextWidth(c.Texte);
        const qint32 x = c.Centre ? rect.Left + (rect.Width() - largeur) / 2 : rect.Left + 4;
        const qint32 y = rect.Top + (rect.Height() - Canvas.TextHeight(c.Texte)) / 2;
        Canvas.TextRect(rect, x, y, c.Texte);
        Canvas.SetFont(GridFont());
    } catch (...) {
    }
}

void TVultarGrid::paintEvent(QPaintEvent* event)
{
    // Drawing reads every respondent it shows: while a cell is stored it
    // waits, for the answers being stored are in the questionnaire.
    if (FOccupe > 0) {
        FARepeindre = true;
        return;
    }
    // The current respondent comes back afterwards.
    const qint32 courant = FSaisie->Ouvert() ? FSaisie->Individu() : 0;
    TDrawGrid::paintEvent(event);
    if (FSaisie->Ouvert() && courant >= 1)
        ChargeIndividu(courant);
}

void TVultarGrid::MAJAffichageCol(qint32)
{
    viewport()->update();
}

void TVultarGrid::MAJAffichageRow(qint32)
{
    viewport()->update();
}

void TVultarGrid::MAJAffichageCell(qint32, qint32)
{
    viewport()->update();
}

void TVultarGrid::MAJAffichageIndividu(qint32 num)
{
    if (FInverse)
        MAJAffichageCol(num);
    else
        MAJAffichageRow(num);
}

void TVultarGrid::MAJAffichageIndividuQuest(qint32 numInd, qint32 numQuest)
{
    if (FInverse)
        MAJAffichageCell(numInd, numQuest);
    else
        MAJAffichageCell(numQuest, numInd);
}

// ---- editor texts ----------------------------------------------------------------------------

QString TVultarGrid::GetEditText(qint32 col, qint32 ligne)
{
    if (!FParam->EstOuvert())
        return QStringLiteral("???");
    qint32 q, r;
    Position(col, ligne, q, r);
    if (r < 1 || r > FSaisie->NbIndividus() || q < 1 || q > NbEcrans())
        return QString();
    ChargeIndividu(r);
    qint32 premiere, derniere;
    BornesEcran(q, premiere, derniere);
    TVultarQuestion* question = FParam->GetQuestion(premiere);
    if (question == nullptr)
        return QString();
    if (auto* heure = dynamic_cast<TvultarHeure*>(question))
        heure->Format = 1;
    QString texte = TexteEditionGrille(question);
    if (dynamic_cast<TvultarQuali*>(question) != nullptr)
        return BarresGrille(texte);
    for (qint32 k = premiere + 1; k <= derniere; ++k)
        if (TVultarQuestion* suite = FParam->GetQuestion(k))
            texte += suite->GetAsString();
    return texte;
}

namespace {

const QString SCaptionFeuille = QStringLiteral("Saisie pour Vultar 7");

// Typed values the sheet reads through the main window's checks. The
// unknown marker "?" and an empty cell keep the sheet's own meaning, and
// closed codes have theirs.
bool LuCommeSaisie(const TVultarQuestion* question, const QString& Value)
{
    if (Value.contains(QLatin1Char('?')) || Value.trimmed().isEmpty())
        return false;
    return dynamic_cast<const TvultarQuanti*>(question) != nullptr ||
           dynamic_cast<const TvultarDate*>(question) != nullptr ||
           dynamic_cast<const TvultarHeure*>(question) != nullptr ||
           dynamic_cast<const TvultarTexte*>(question) != nullptr;
}

// Reads the value into the question as the main window does: false, with
// its message, when refused, the question then holding what it held.
// `Demande`: ask about an out-of-range value the question allows (false
// once the operator has said yes to it).
bool LitCommeSaisie(TVultarQuestion& question, const QString& Value, bool Demande)
{
    QString valeur = Value;
    QString refus;
    const QString avant = question.GetEditText();
    if (!ControleSaisie(question, valeur, refus)) {
        ShowMessageBox(refus, SCaptionFeuille, MB_OK);
        return false;
    }
    switch (MetReponseSaisie(question, valeur, refus)) {
    case TVerdictSaisie::Accepte:
        return true;
    case TVerdictSaisie::HorsLimiteAdmis:
        if (!Demande ||
            ShowMessageBox(QStringLiteral("Attention, Valeur hors limite. Voulez-vous continuer ?"),
                           SCaptionFeuille, MB_YESNO) == IDYES)
            return true;
        question.SetEditText(avant);
        return false;
    case TVerdictSaisie::Refuse:
        break;
    }
    ShowMessageBox(refus, SCaptionFeuille, MB_OK);
    return false;
}

// Whether the closed question holds every answer `Value` typed, each piece
// between "/" ("?" the unknown answer). A piece it
// did not take would leave the answer it held erased, or cut, unsaid.
bool ReponsesFermeesTenues(const TvultarQuali& question, const QString& Value)
{
    if (Value.trimmed().isEmpty() || Value.trimmed() == u"?")
        return true;
    qint32 morceaux = 0;
    for (const QString& m : Value.split(u'/'))
        if (!m.trimmed().isEmpty())
            ++morceaux;
    if (question.TypeRep == StatutRep::Indetermine)
        return false;
    return question.LeNbRep >= 1 && (question.NbrRep == 1 || question.LeNbRep >= morceaux);
}

QString TexteReponseFermeeRefusee(TvultarQuali& question, qint32 numero, const QString& Value)
{
    // A question of several answers takes their numbers only (the sheet
    // reads its cell as codes); one answer, its number or its label.
    const QString attendu = question.NbrRep == 1
                                ? QStringLiteral("le numéro d'une de ses réponses, de 1 à %1, ou son libellé")
                                      .arg(question.NbReponses())
                                : QStringLiteral("les numéros de ses réponses, de 1 à %1, séparés par « / »")
                                      .arg(question.NbReponses());
    return QStringLiteral("« %1 » n'est pas une réponse de la question Q%2 : tapez %3. La cellule garde sa "
                          "valeur.")
        .arg(Value.trimmed(), QString::number(numero), attendu);
}

} // namespace

bool TVultarGrid::SetEditText(qint32 col, qint32 ligne, const QString& Value)
{
    if (!FParam->EstOuvert())
        return true;
    qint32 q, r;
    Position(col, ligne, q, r);
    FCleRefusee = false;
    FLibreRefuse = 0;
    TOccupation occupation(*this);
    TIndividuCorrige* corrige = nullptr;
    // Whatever is not stored goes back to what the file holds, the answers
    // set aside staying with the respondent's correction.
    bool stocke = false;
    const auto laisse = [&] {
        if (corrige != nullptr && !stocke)
            corrige->Suspend(*FParam, *FSaisie);
    };
    try {
        bool admise = false;
        if (r == FSaisie->NbIndividus() + 1) {
            if (Value.trimmed().isEmpty())
                return true;
            // Checked before the respondent is added: a refused value adds
            // none.
            if (q >= 1 && q <= NbEcrans()) {
                qint32 premiere, derniere;
                BornesEcran(q, premiere, derniere);
                TVultarQuestion* question = FParam->GetQuestion(premiere);
                if (derniere == premiere && LuCommeSaisie(question, Value)) {
                    if (!LitCommeSaisie(*question, Value, true))
                        return false;
                    admise = true;
                    // A number another respondent holds adds none either.
                    TDetenteurCle autre =
                        FSaisie->DetenteurCle(FParam->IndexOfQuestion(question), question->GetAsInteger(), 0);
                    if (autre.Place > 0) {
                        autre.Question = premiere;
                        ShowMessageBox(TexteCleDejaPrise(autre), SCaptionFeuille, MB_OK);
                        FCleRefusee = true;
                        FLibreRefuse = autre.Libre;
                        return false;
                    }
                }
            }
            FParam->RAZTotal();
            FSaisie->Enregistrer(0);
            AjusteNbIndividus();
            MAJAffichageIndividu(r);
        }
        if (r < 1 || r > FSaisie->NbIndividus())
            return true;
        if (q < 1 || q > NbEcrans()) {
            ChargeIndividu(r);
            return true;
        }
        qint32 premiere, derniere;
        BornesEcran(q, premiere, derniere);
        if (FParam->GetQuestion(premiere) == nullptr)
            return true;
        if (dynamic_cast<TvultarVarClef*>(FParam->GetQuestion(premiere)) != nullptr) {
            ShowMessageBox(MotifSansSaisie(col, ligne), SCaptionFeuille, MB_OK | MB_ICONWARNING);
            ChargeIndividu(r);
            return false;
        }
        corrige = &ReprendIndividu(r);
        TVultarQuestion* question = FParam->GetQuestion(premiere);
        if (FParam->HorsRoute(premiere)) {
            // The respondent's answers route past this question: a value
            // typed there would be set aside as soon as it is stored.
            ShowMessageBox(QStringLiteral("La question Q%1 est hors du parcours de l'individu %2 : "
                                          "ses réponses la font passer, une valeur n'y est pas gardée.")
                               .arg(premiere)
                               .arg(r),
                           SCaptionFeuille, MB_OK | MB_ICONWARNING);
            laisse();
            return false;
        }
        if (dynamic_cast<TvultarDate*>(question) != nullptr && Value == u"?") {
            laisse();
            return true;
        }
        if (derniere > premiere) {
            // Spread by each question's width, as the main window spreads
            // a screen of linked texts: a piece wider than its question
            // would lose its end.
            QList<qint32> champs;
            for (qint32 k = premiere; k <= derniere; ++k) {
                auto* texte = dynamic_cast<TvultarTexte*>(FParam->GetQuestion(k));
                champs << (texte != nullptr ? texte->Champ : kMorceauTexteGrille);
            }
            const QStringList morceaux = RepartitTexteLie(Value, champs);
            for (qint32 k = premiere; k <= derniere; ++k)
                if (TVultarQuestion* morceau = FParam->GetQuestion(k))
                    morceau->SetEditText(morceaux.value(k - premiere));
        } else if (LuCommeSaisie(question, Value)) {
            // A refused value leaves the cell and the stored respondent as
            // they were.
            if (!LitCommeSaisie(*question, Value, !admise)) {
                laisse();
                return false;
            }
        } else {
            // Blanks are no answer, as in the main window: a time of
            // blanks would read as an answered 00:00:00.
            question->SetEditText(Value.trimmed().isEmpty() ? QString() : Value);
        }
        if (EnrMod) {
            if (auto* ferme = dynamic_cast<TvultarQuali*>(question)) {
                const qint32 regroupe = ferme->regroupe;
                const bool importe = ferme->ImporteNumero;
                ferme->regroupe = 11;
                ferme->ImporteNumero = true;
                ferme->SetString(Value);
                ferme->regroupe = regroupe;
                ferme->ImporteNumero = importe;
                // What the question does not take is refused, the record
                // left as it is: never an answer erased by a typo.
                if (!ReponsesFermeesTenues(*ferme, Value)) {
                    ShowMessageBox(TexteReponseFermeeRefusee(*ferme, premiere, Value), SCaptionFeuille, MB_OK);
                    laisse();
                    return false;
                }
                FParam->SauverEnrichissement();
            }
            stocke = true;
            StockeIndividu(*corrige);
            SignaleRefusCalculs(*FParam);
        } else {
            laisse();
        }
    } catch (const Exception& e) {
        // What the failed store set aside was never stored: the correction
        // starts again from the record.
        if (corrige != nullptr)
            corrige->Abandonne();
        ShowMessageBox(e.Message(), QStringLiteral("Saisie pour Vultar 7"), MB_OK);
        // The questionnaire still holds the refused value: the record is
        // read again, so that the sheet shows what the file holds.
        if (r >= 1 && r <= FSaisie->NbIndividus()) {
            try {
                FSaisie->SetIndividu(0);
                FSaisie->SetIndividu(r);
            } catch (const Exception&) {
                // Unread now, the row is read again when it is next drawn.
            }
        }
        // Refused for the number typed in this cell: the free one is offered.
        if (const auto* refus = dynamic_cast<const ECleDejaPrise*>(&e);
            refus != nullptr && RefusDuFichier(refus->Detenteur(), *FSaisie) && q >= 1 && q <= NbEcrans()) {
            qint32 premiere, derniere;
            BornesEcran(q, premiere, derniere);
            if (refus->Detenteur().Question == premiere) {
                FCleRefusee = true;
                FLibreRefuse = refus->Detenteur().Libre;
            }
        }
        return false;
    }
    return true;
}

void TVultarGrid::PlaceEditeur()
{
    qint32 q, r;
    Position(Col(), Row(), q, r);
    if (!FEdit || !EstOuvert() || Col() < 1 || Row() < 1) {
        if (FEditeur->hasFocus())
            setFocus();
        FEditeur->hide();
        return;
    }
    const TRect rect = CellRect(Col(), Row());
    FEditeur->setGeometry(rect.Left, rect.Top, rect.Width(), rect.Height());
    // A text takes what its screen's questions keep, the rest refused with
    // a beep (as in the main window) rather than cut when stored; what the
    // cell holds already is shown whole.
    const QString texte = GetEditText(Col(), Row());
    FEditeur->setMaxLength(qMax(LongueurSaisieEcran(q), qint32(texte.size())));
    FEditeur->setText(texte);
    // A cell no one types in shows its value read-only, with no cursor.
    FEditeur->setReadOnly(!MotifSansSaisie(Col(), Row()).isEmpty());
    // Typing over a cell replaces its value, as in any grid.
    FEditeur->selectAll();
    FEditeurModifie = false;
    FLibrePropose = false;
    FMotifDit = false;
    FEditeur->show();
    // The editor is always shown: typing goes to it.
    if (hasFocus())
        FEditeur->setFocus();
}

qint32 TVultarGrid::LongueurSaisieEcran(qint32 q)
{
    if (q < 1 || q > NbEcrans())
        return 32767;
    qint32 premiere, derniere;
    BornesEcran(q, premiere, derniere);
    if (derniere == premiere) {
        const qint32 tenue = LongueurTexteTenue(FParam->GetQuestion(premiere));
        return tenue > 0 ? tenue : 32767;
    }
    QList<qint32> champs;
    for (qint32 k = premiere; k <= derniere; ++k) {
        auto* texte = dynamic_cast<TvultarTexte*>(FParam->GetQuestion(k));
        if (texte == nullptr)
            return 32767;
        champs << texte->Champ;
    }
    qint32 total = 0;
    for (const QString& morceau : RepartitTexteLie(QString(32767, u' '), champs))
        total += qint32(morceau.size());
    return qMax(1, total);
}

bool TVultarGrid::ValideEditeur(bool Entree)
{
    FCleRefusee = false;
    // The number a refusal offered is the operator's only once Enter takes
    // it: a cell left otherwise keeps what the file holds, and shows it
    // again (the sheet may be left with its editor still in that cell).
    const bool propose = std::exchange(FLibrePropose, false);
    if (propose && !Entree && !FEditeurModifie && FEdit && !FEditeur->isHidden()) {
        FEditeur->setText(GetEditText(Col(), Row()));
        FEditeur->selectAll();
    }
    if (!FEdit || FEditeur->isHidden() || !(FEditeurModifie || (propose && Entree)))
        return true;
    FEditeurModifie = false;
    if (!MotifSansSaisie(Col(), Row()).isEmpty())
        return true;
    const bool pris = SetEditText(Col(), Row(), FEditeur->text());
    // What the cell holds now, a refused value gone; a number refused
    // leaves the one that is free, typed for Enter to take.
    if (!FEditeur->isHidden()) {
        if (FCleRefusee && FLibreRefuse > 0) {
            FEditeur->setText(QString::number(FLibreRefuse));
            FLibrePropose = true;
        } else {
            FEditeur->setText(GetEditText(Col(), Row()));
        }
        FEditeur->selectAll();
    }
    viewport()->update();
    return pris;
}

bool TVultarGrid::EditeurModifie() const
{
    return FEdit && !FEditeur->isHidden() && FEditeurModifie;
}

bool TVultarGrid::AnnuleEditeur()
{
    // A number a refusal offered is dropped as a typed value is.
    const bool propose = std::exchange(FLibrePropose, false) && FEdit && !FEditeur->isHidden();
    if (!EditeurModifie() && !propose)
        return false;
    FEditeurModifie = false;
    FEditeur->setText(GetEditText(Col(), Row()));
    FEditeur->selectAll();
    return true;
}

void TVultarGrid::ForceFocusCell()
{
    if (FEdit && !FEditeur->isHidden())
        FEditeur->setFocus();
    else
        setFocus();
}

// ---- moves -------------------------------------------------------------------------------

void TVultarGrid::SelectCell(qint32 col, qint32 ligne)
{
    col = qBound(FixedCols(), col, ColCount() - 1);
    ligne = qBound(FixedRows(), ligne, RowCount() - 1);
    if (col == Col() && ligne == Row())
        return;
    bool accepte = true;
    if (OnSelectCell)
        OnSelectCell(col, ligne, accepte);
    if (!accepte)
        return;
    // The operator corrects a refused value where it was typed.
    if (!ValideEditeur())
        return;
    SetRow(ligne);
    SetCol(col);
    Click();
    PlaceEditeur();
}

void TVultarGrid::Click()
{
    if (FInverse && Col() != LAcol) {
        MAJAffichageCol(LAcol);
        MAJAffichageCol(Col());
    }
    const qint32 avant = FInverse ? LAcol : LaRow;
    const qint32 apres = FInverse ? Col() : Row();
    if (avant != apres && OnChangeIndiv)
        OnChangeIndiv();
    LaRow = Row();
    LAcol = Col();
}

void TVultarGrid::KeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    if (OnKeyDown)
        OnKeyDown(Key);
    const qint32 page = qMax(1, viewport()->height() / qMax(1, DefaultRowHeight()));
    switch (Key) {
    case Qt::Key_Left:
        SelectCell(Col() - 1, Row());
        break;
    case Qt::Key_Right:
        SelectCell(Col() + 1, Row());
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool suivant = Key == Qt::Key_Tab && !(Shift & Qt::ShiftModifier);
        // A sheet being edited takes Tab as every grid of the program does,
        // from cell to cell; Ctrl+Tab leaves it. A sheet only read has no
        // cell to type in: Tab leaves it for the window's next control.
        if (FEdit)
            TabulationCellule(suivant, (Shift & Qt::ControlModifier) != 0);
        else
            QuitteGrille(suivant);
        break;
    }
    case Qt::Key_Up:
        SelectCell(Col(), Row() - 1);
        break;
    case Qt::Key_Down:
        SelectCell(Col(), Row() + 1);
        break;
    case Qt::Key_PageUp:
        SelectCell(Col(), Row() - page);
        break;
    case Qt::Key_PageDown:
        SelectCell(Col(), Row() + page);
        break;
    case Qt::Key_Home:
        SelectCell((Shift & Qt::ControlModifier) ? Col() : FixedCols(),
                   (Shift & Qt::ControlModifier) ? FixedRows() : Row());
        break;
    case Qt::Key_End:
        SelectCell((Shift & Qt::ControlModifier) ? Col() : ColCount() - 1,
                   (Shift & Qt::ControlModifier) ? RowCount() - 1 : Row());
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ValideEditeur(true);
        break;
    default:
        return;
    }
    Key = 0;
}

void TVultarGrid::MouseDown(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown();
    const QPoint p = event->position().toPoint();
    const qint32 ligne = RowAt(p.y());
    const qint32 col = ColAt(p.x());
    if (ligne < FixedRows() || col < FixedCols())
        return;
    SelectCell(col, ligne);
}

bool TVultarGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FEditeur && event->type() == QEvent::KeyPress) {
        auto* touche = static_cast<QKeyEvent*>(event);
        const int k = touche->key();
        const bool bordGauche = k == Qt::Key_Left && FEditeur->cursorPosition() == 0;
        const bool bordDroit = k == Qt::Key_Right && FEditeur->cursorPosition() == FEditeur->text().size();
        const bool deplacement = k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp ||
                                 k == Qt::Key_PageDown || k == Qt::Key_Tab || k == Qt::Key_Backtab ||
                                 k == Qt::Key_Return || k == Qt::Key_Enter || bordGauche || bordDroit;
        if (deplacement) {
            GardeCommande([this, k, touche] {
                int cle = k;
                KeyDown(cle, touche->modifiers());
            });
            // Unless the key left the sheet, typing goes on in the cell.
            QWidget* focus = QApplication::focusWidget();
            if (FEdit && !FEditeur->isHidden() && (focus == this || focus == FEditeur || focus == nullptr))
                FEditeur->setFocus();
            return true;
        }
        if (k == Qt::Key_Escape) {
            if (OnKeyDown)
                GardeCommande([this, k] { OnKeyDown(k); });
            // Escape first drops what was typed in the cell and not
            // confirmed (or the number a refusal offered); with nothing
            // typed the window sees the key (a dialog closes).
            if (AnnuleEditeur())
                return true;
            touche->ignore();
            return false;
        }
        // A key typed in a cell that takes none is answered, not dropped:
        // why, at the first key, then a beep for each next one.
        const QString texte = touche->text();
        if (FEdit && FEditeur->isReadOnly() && !texte.isEmpty() && texte.at(0).isPrint() &&
            !(touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            GardeCommande([this] {
                const QString motif = MotifSansSaisie(Col(), Row());
                if (motif.isEmpty())
                    return;
                if (std::exchange(FMotifDit, true)) {
                    Beep();
                    return;
                }
                TOccupation occupation(*this);
                ShowMessageBox(motif, SCaptionFeuille, MB_OK | MB_ICONINFORMATION);
            });
            return true;
        }
        if (OnKeyDown)
            GardeCommande([this, k] { OnKeyDown(k); });
        return false;
    }
    if (watched == FEditeur && event->type() == QEvent::FocusOut) {
        auto* focus = static_cast<QFocusEvent*>(event);
        // A message box of the store takes the focus: the operator has not
        // left the sheet.
        if (FOccupe == 0 && focus->reason() != Qt::PopupFocusReason && QApplication::focusWidget() != this &&
            OnExit)
            GardeCommande([this] { OnExit(); });
    }
    return TDrawGrid::eventFilter(watched, event);
}

QString TVultarGrid::InfoBulle(qint32 col, qint32 ligne)
{
    if (col < 0 || col >= ColCount() || ligne < 0 || ligne >= RowCount())
        return QString();
    const QString texte = ContenuCellule(col, ligne).Texte;
    // Drawn from 4 pixels in, as DrawCell does.
    return LargeurTexte(texte) - 10 + 4 > ColWidth(col) ? texte : QString();
}

bool TVultarGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const QPoint p = static_cast<QHelpEvent*>(event)->pos();
        QString texte;
        GardeCommande([&] { texte = InfoBulle(ColAt(p.x()), RowAt(p.y())); });
        if (texte.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), texte, this);
        return true;
    }
    return TDrawGrid::viewportEvent(event);
}

void TVultarGrid::keyPressEvent(QKeyEvent* event)
{
    // The sheet has nothing to undo on Escape: the key is its window's.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    TDrawGrid::keyPressEvent(event);
}

bool TVultarGrid::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* touche = static_cast<QKeyEvent*>(event);
        if ((touche->key() == Qt::Key_Tab || touche->key() == Qt::Key_Backtab) &&
            !(touche->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(touche);
            return true;
        }
    }
    return TDrawGrid::event(event);
}

void TVultarGrid::QuitteGrille(bool Suivant)
{
    QWidget* w = this;
    for (int pas = 0; pas < 1000; ++pas) {
        w = Suivant ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == nullptr || w == this)
            return;
        if (isAncestorOf(w) || w->window() != window() || !w->isVisible() || !w->isEnabled() ||
            !(w->focusPolicy() & Qt::TabFocus))
            continue;
        w->setFocus(Suivant ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

void TVultarGrid::TabulationCellule(bool Suivant, bool Sortie)
{
    // The cell is confirmed first, as Enter does; a refused value keeps the
    // cursor there.
    if (!ValideEditeur())
        return;
    const qint32 premiereCol = FixedCols(), derniereCol = ColCount() - 1;
    const qint32 premiereLigne = FixedRows(), derniereLigne = RowCount() - 1;
    qint32 col = Col(), ligne = Row();
    // Tab goes from a cell the operator types in to the next: the cells no
    // one types in are passed.
    do {
        if (Suivant) {
            if (++col > derniereCol) {
                col = premiereCol;
                ++ligne;
            }
        } else if (--col < premiereCol) {
            col = derniereCol;
            --ligne;
        }
        if (Sortie || ligne < premiereLigne || ligne > derniereLigne || premiereCol > derniereCol) {
            QuitteGrille(Suivant);
            return;
        }
    } while (!MotifSansSaisie(col, ligne).isEmpty());
    SelectCell(col, ligne);
}

void TVultarGrid::focusInEvent(QFocusEvent* event)
{
    TDrawGrid::focusInEvent(event);
    if (FEdit && !FEditeur->isHidden() && FOccupe == 0)
        FEditeur->setFocus(event->reason());
}

void TVultarGrid::focusOutEvent(QFocusEvent* event)
{
    TDrawGrid::focusOutEvent(event);
    if (FOccupe == 0 && QApplication::focusWidget() != FEditeur && OnExit)
        GardeCommande([this] { OnExit(); });
}

void TVultarGrid::resizeEvent(QResizeEvent* event)
{
    TDrawGrid::resizeEvent(event);
    if (FEdit && !FEditeur->isHidden()) {
        const TRect rect = CellRect(Col(), Row());
        FEditeur->setGeometry(rect.Left, rect.Top, rect.Width(), rect.Height());
    }
}

// ---- operations ------------------------------------------------------------------------------

qint32 TVultarGrid::NbQuestion()
{
    return FParam->EstOuvert() ? NbEcrans() : 0;
}

qint32 TVultarGrid::NbIndividu()
{
    return FSaisie->Ouvert() ? FSaisie->NbIndividus() : 0;
}

void TVultarGrid::Vat_A_Question(qint32 X)
{
    if (!FParam->EstOuvert())
        return;
    if (FInverse)
        SelectCell(Col(), X);
    else
        SelectCell(X, Row());
}

qint32 TVultarGrid::EcranEnErreur(qint32 r, qint32 de, bool Avant)
{
    if (r < 1 || r > FSaisie->NbIndividus())
        return -1;
    ChargeIndividu(r);
    for (qint32 s = Avant ? de : qMin(de, NbEcrans()); Avant ? s <= NbEcrans() : s >= 1; s += Avant ? 1 : -1)
        if (TVultarQuestion* question = FParam->GetQuestion(LesQuestAffiche[s - 1]);
            question && question->Erreur())
            return s;
    return -1;
}

qint32 TVultarGrid::Erreur_Suivante()
{
    if (!EstOuvert())
        return -1;
    qint32 q, r;
    Position(Col(), Row(), q, r);
    return EcranEnErreur(r, q + 1, true);
}

qint32 TVultarGrid::Erreur_Precedente()
{
    if (!EstOuvert())
        return -1;
    qint32 q, r;
    Position(Col(), Row(), q, r);
    return EcranEnErreur(r, q - 1, false);
}

qint32 TVultarGrid::Premiere_erreur()
{
    if (!EstOuvert())
        return -1;
    qint32 q, r;
    Position(Col(), Row(), q, r);
    // Past the last respondent, the last one.
    return EcranEnErreur(qMin(r, FSaisie->NbIndividus()), 1, true);
}

void TVultarGrid::EnregistrerCourant()
{
    if (!EstOuvert())
        return;
    const qint32 r = FInverse ? Col() : Row();
    if (r < 1 || r > FSaisie->NbIndividus())
        return;
    TOccupation occupation(*this);
    TIndividuCorrige* corrige = nullptr;
    try {
        corrige = &ReprendIndividu(r);
        StockeIndividu(*corrige);
        SignaleRefusCalculs(*FParam);
    } catch (const Exception& e) {
        // What the failed store set aside was never stored: the correction
        // starts again from the record.
        if (corrige != nullptr)
            corrige->Abandonne();
        ShowMessageBox(e.Message(), QStringLiteral("Saisie pour Vultar 7"), MB_OK);
    }
}

QString TVultarGrid::TextAtPos(qint32 i, qint32 j)
{
    if (!FParam->EstOuvert() || i < 1 || i > NbEcrans())
        return QString();
    TVultarQuestion* question = FParam->GetQuestion(LesQuestAffiche[i - 1]);
    if (dynamic_cast<TvultarTexte*>(question) != nullptr)
        return FInverse ? GetEditText(j, i) : GetEditText(i, j);
    if (j < 1 || j > FSaisie->NbIndividus() || question == nullptr)
        return QString();
    ChargeIndividu(j);
    return question->GetAsString();
}

void TVultarGrid::Saisir()
{
    if (!OnSaisie || !EstOuvert())
        return;
    const bool edition = FEdit;
    SetEdit(false);
    const bool lectureSeule = FSaisie->ReadOnly();
    FSaisie->SetOuvert(false);
    FSaisie->SetReadOnly(false);
    FSaisie->SetOuvert(true);
    const qint32 r = FInverse ? Col() : Row();
    if (r > FSaisie->NbIndividus()) {
        FParam->RAZTotal();
        FSaisie->Nouveau();
    } else {
        ChargeIndividu(r);
    }
    OnSaisie(this, FSaisie.get());
    FSaisie->SetOuvert(false);
    FSaisie->SetReadOnly(lectureSeule);
    FSaisie->SetOuvert(true);
    AjusteNbIndividus();
    MAJAffichageIndividu(r);
    SetEdit(edition);
    if (FinSaisie)
        FinSaisie();
}

// ---- the correction sheet ------------------------------------------------------------------

TVultarGrid2::TVultarGrid2(QWidget* parent) : TVultarGrid(parent)
{
    LAcol = 1;
    LaRow = 1;
}

void TVultarGrid2::Click()
{
    const qint32 de = Inverse() ? LAcol : LaRow;
    TVultarGrid::Click();
    const qint32 a = Inverse() ? Col() : Row();
    if (de == a)
        return;
    const qint32 n = Saisie()->NbIndividus();
    const auto reel = [n](qint32 v) { return v <= 0 || v > n ? -1 : v; };
    if (OnChangeIndiv2)
        OnChangeIndiv2(this, reel(de), reel(a));
    if (OnChangeIndiv3)
        OnChangeIndiv3(this, de, a);
}
