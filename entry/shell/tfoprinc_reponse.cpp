// The answer area of the current question: the page of the answer
// notebooks and the widget that takes the answer, in both presentations.
#include "entry/shell/tfoprinc.h"

#include "base/datetimefunctions.h"
#include "base/textfunctions.h"
#include "entry/options/reglesreponse.h"
#include "entry/options/requetetabledb.h"
#include "entry/screens/tmaskedit.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/screens/tsaisietableauav.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/tdatetime.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/tstxheure.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdv.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvtexte.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QTableWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

template <class W> W* NommeReponse(W* w, const char* nom)
{
    w->setObjectName(QString::fromLatin1(nom));
    return w;
}

QString SMotChoix()
{
    return QStringLiteral("@CHOIX");
}

// The list file of ready-made answers, one per line; false when absent.
bool ChargeListeChoix(QListWidget& liste, const QString& fichier)
{
    liste.clear();
    if (!QFile::exists(fichier))
        return false;
    try {
        TStringList l;
        l.LoadFromFile(fichier);
        for (qint32 i = 0; i < l.Count(); ++i)
            liste.addItem(l[i]);
    } catch (...) {
    }
    return true;
}

// The right button on an answer list or an answer notebook moves on.
class FiltreSourisReponse : public QObject
{
public:
    FiltreSourisReponse(TFoPrinc& fenetre) : QObject(&fenetre), FFenetre(fenetre) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && FFenetre.Question() >= 1) {
            FFenetre.Sb_QuestionSuivClick();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TFoPrinc& FFenetre;
};

} // namespace

void TFoPrinc::CreeComposantsReponse()
{
    QWidget* texte = Nb->widget(PageTexte);
    QWidget* texte2 = Nb2->widget(PageTexte);
    MemoSa1 = NommeReponse(new QPlainTextEdit(texte), "MemoSa1");
    MemoSa2 = NommeReponse(new QPlainTextEdit(texte2), "MemoSa2");
    lb_Choix2 = NommeReponse(new QListWidget(texte2), "lb_Choix2");
    LaUnit = NommeReponse(new QLabel(texte), "LaUnit");
    LaUnit2 = NommeReponse(new QLabel(texte2), "LaUnit2");
    PanelNum = NommeReponse(new QFrame(texte2), "PanelNum");
    sbMoins = NommeReponse(new QPushButton(QStringLiteral("-"), PanelNum), "sbMoins");
    sbVirg = NommeReponse(new QPushButton(QStringLiteral(","), PanelNum), "sbVirg");
    sbVirg->move(40, 0);
    Panel5 = NommeReponse(new QFrame(Panel3), "Panel5");
    PaBasGauche = NommeReponse(new QLabel(Panel11), "PaBasGauche");
    for (QWidget* w : std::initializer_list<QWidget*>{MemoSa1, MemoSa2, lb_Choix2, LaUnit, LaUnit2, PanelNum})
        w->hide();
    lb_Choix->setSortingEnabled(true);
    lb_Choix2->setSortingEnabled(true);
    SaisieQuali->OnSaisie = [this] { SaisieQualiSaisie(); };
    SaisieQuali2->OnSaisie = [this] { SaisieQualiSaisie(); };
    SaisieQuali->OnEnrichi = [this] { SaisieQualiEnrichi(); };
    SaisieQuali2->OnEnrichi = [this] { SaisieQualiEnrichi(); };
    connect(lb_Choix, &QListWidget::itemDoubleClicked, this, [this] { lb_ChoixDblClick(); });
    connect(lb_Choix2, &QListWidget::itemDoubleClicked, this, [this] { lb_ChoixDblClick(); });
    connect(TrBtn, &QPushButton::clicked, this, [this] {
        PC->setCurrentIndex(PageSaisie);
        QuestSuiv(false);
    });
    for (QObject* o : std::initializer_list<QObject*>{Edit1, Edit2, Memo1, Memo2, MaskEdit1, MaskEdit2, MemoSa1,
                                                      MemoSa2, SaisieQuali, SaisieQuali2, lb_Choix, lb_Choix2, this})
        o->installEventFilter(this);
    auto* souris = new FiltreSourisReponse(*this);
    for (QObject* o : std::initializer_list<QObject*>{SaisieQuali->viewport(), SaisieQuali2->viewport(),
                                                      SaisieTableau1->viewport(), SaisieTableau2->viewport(), Nb, Nb2})
        o->installEventFilter(souris);
}

void TFoPrinc::AfficheR()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Memo1, MaskEdit1, Edit2, Memo2, MaskEdit2, MemoSa1,
                                                      MemoSa2, lb_Choix, lb_Choix2, PanelNum, LaUnit, LaUnit2}) {
        w->hide();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setReadOnly(false);
    }
    const qint32 n = NoQuestionDocument(FQuestion);
    TVultarQuestion* qd = FLaListeDeNode ? FLaListeDeNode->GetVultarQuestionParNo(n) : nullptr;
    TVultarQuestion* Q = FParam->GetQuestion(FQuestion);
    if (qd == nullptr)
        qd = Q;
    if (Q == nullptr)
        return;
    const TStxQuestionP* qp = Q->VoirQuestion();
    if (Nb->currentIndex() != 2)
        Panel5->show();
    if (FCorrection)
        PaBasGauche->setText(QStringLiteral("Correction en cours - Individu : %1").arg(FIndiv));
    PaBasDroite->setText(Q->Information2());

    const TStringList& titre = Q->GetTitre();
    const QString premiere = titre.Count() > 0 ? titre[0] : QString();
    if (premiere.compare(QStringLiteral("{ind}"), Qt::CaseInsensitive) == 0 && !Q->Repondu)
        Q->SetString(QString::number(FSaisie->NbIndividus() + 1));
    if (dynamic_cast<TvultarTexte*>(Q) != nullptr)
        AfficherRTexte();

    PC->setCurrentIndex(PageSaisie);
    auto pages = [this](int p) {
        Nb->setCurrentIndex(p);
        Nb2->setCurrentIndex(p);
    };
    auto* quali = dynamic_cast<TvultarQuali*>(Q);
    if (const TStxQuali* sq = Q->VoirQuali(); quali != nullptr && sq != nullptr) {
        const QString carte = sq->FichierMap.trimmed();
        if (!carte.isEmpty() && QFile::exists(carte)) {
            pages(PageImageMap);
            return;
        }
    }
    if (MajusculeSansAccent(premiere).contains(QStringLiteral("@VISUALISERDB("))) {
        Query2 = RequeteTableDB(premiere);
        pages(PageTableDB);
    } else if (qp != nullptr && qp->Gauje) {
        pages(PageJauge);
    } else if (quali != nullptr && Q->TypeTableau != 1) {
        Tableau = false;
        const QStringList reponses = qd->Getreponses().ToQStringList();
        TSaisieQuali* grille = NouvelAffichage ? SaisieQuali2 : SaisieQuali;
        grille->Init(quali, AText, &RepExclu, &RepOnly, Affiche, &reponses);
        pages(PageQuali);
        const qint32 v = Q->GetAsInteger();
        grille->SetRow(v >= 1 && v <= grille->RowCount() ? v - 1 : 0);
    } else if (Q->TypeTableau == 1) {
        if (!AfficheTableau())
            return;
    } else if (dynamic_cast<TvultarSsQuest*>(Q) != nullptr) {
        pages(PageSsQuestionnaire);
        RemplitSsQuestionnaire();
    } else if (dynamic_cast<TvultarVarClef*>(Q) == nullptr) {
        if (!AfficheChampsOuverts(Q))
            return;
    }

    try {
        show();
        if (PC->currentIndex() == PageSaisie) {
            QStackedWidget* nb = NouvelAffichage ? Nb2 : Nb;
            nb->setFocus();
            if (nb->currentIndex() == PageQuali) {
                TSaisieQuali* grille = NouvelAffichage ? SaisieQuali2 : SaisieQuali;
                if (grille->isVisible())
                    grille->setFocus();
            } else if (nb->currentIndex() == PageTableau) {
                FocusTableau();
            } else if (nb->currentIndex() == PageSsQuestionnaire) {
                if (QTableWidget* g = NouvelAffichage ? SgSsQ2 : SgSsQ)
                    g->setFocus();
            } else if (nb->currentIndex() == PageTexte) {
                for (QWidget* w : NouvelAffichage ? std::initializer_list<QWidget*>{Edit2, MemoSa2, MaskEdit2}
                                                  : std::initializer_list<QWidget*>{Edit1, MemoSa1, MaskEdit1})
                    if (w->isVisibleTo(this))
                        w->setFocus();
            }
        }
    } catch (...) {
    }
}

bool TFoPrinc::AfficheChampsOuverts(TVultarQuestion* Q)
{
    Nb->setCurrentIndex(PageTexte);
    Nb2->setCurrentIndex(PageTexte);
    Tableau = false;
    QLineEdit* edit = NouvelAffichage ? Edit2 : Edit1;
    QWidget* champ = edit;
    qint32 longueur = 32767;
    qint32 lies = 0;
    if (auto* quanti = dynamic_cast<TvultarQuanti*>(Q)) {
        PanelNum->setVisible(NouvelAffichage);
        sbMoins->setEnabled(quanti->Min < 0);
        sbVirg->setEnabled(quanti->Decimal > 0);
        if (const TStxQuanti* sq = Q->VoirQuanti(); sq != nullptr && !sq->Unite.isEmpty()) {
            LaUnit->setText(sq->Unite);
            LaUnit2->setText(sq->Unite);
            LaUnit->show();
            LaUnit2->show();
        }
        longueur = LongueurChampNumerique(quanti->Min, quanti->max, quanti->Decimal);
    } else if (dynamic_cast<TvultarDate*>(Q) != nullptr) {
        longueur = 10;
        MaskEdit2->SetEditMask(QStringLiteral("00/00/0000;1; "));
        Q->regroupe = 5;
    } else if (dynamic_cast<TvultarHeure*>(Q) != nullptr) {
        longueur = 8;
        MaskEdit2->SetEditMask(QStringLiteral("00:00:00;1; "));
    } else if (auto* texte = dynamic_cast<TvultarTexte*>(Q)) {
        longueur = texte->Champ;
        for (qint32 k = FQuestion + 1;; ++k) {
            auto* t = dynamic_cast<TvultarTexte*>(FParam->GetQuestion(k));
            if (t == nullptr || !t->isLink())
                break;
            longueur += t->Champ;
            ++lies;
        }
        if (longueur >= 81) {
            champ = NouvelAffichage ? MemoSa2 : MemoSa1;
            MemoSa1->setProperty("Tag", longueur);
            MemoSa2->setProperty("Tag", longueur);
        }
    } else if (dynamic_cast<TvultarCalcul*>(Q) != nullptr) {
        longueur = 10;
        edit->setReadOnly(true);
        edit->setFixedWidth(100);
    } else {
        champ = nullptr;
    }
    for (QLineEdit* e : {Edit1, Edit2})
        e->setMaxLength(longueur);
    if (champ != nullptr)
        champ->show();

    // Values: a screen of linked texts shows the answers joined.
    QString valeur = Q->GetAsString();
    for (qint32 k = 1; k <= lies; ++k)
        valeur += FParam->GetQuestion(FQuestion + k)->GetAsString();
    Edit1->setText(valeur);
    Edit2->setText(valeur);
    MemoSa1->setPlainText(valeur);
    MemoSa2->setPlainText(valeur);
    MaskEdit2->SetTexte(valeur);

    // The title lines: a list of ready-made answers ends the scan; every
    // other line applies the presets of the question's type.
    const TStringList& titre = Q->GetTitre();
    const qint32 index = IndexObjetDocument(FQuestion);
    const TObjetDV* element = index >= 0 ? FLaListeDeNode->GetObjetDV(index) : nullptr;
    for (qint32 i = 0; i < titre.Count(); ++i) {
        const qint32 p = qint32(titre[i].indexOf(SMotChoix()));
        if (p < 0) {
            if (auto* date = dynamic_cast<const TDVDate*>(element); date != nullptr && dynamic_cast<TvultarDate*>(Q)) {
                qint32 code = 4;
                switch (date->FormatDeDate()) {
                case TTypeFormatDate::tdJJMMAAAA: code = 1; break;
                case TTypeFormatDate::tdJJMM: code = 3; break;
                case TTypeFormatDate::tdMMAA: code = 2; break;
                default: break;
                }
                if (date->DateSystem()) {
                    const QString jour = DateTimeVersTexte(DateTimeToDouble(Clock::Current().Now()), code);
                    Edit1->setText(jour);
                    Edit2->setText(jour);
                    if (!date->VisibleSaisie())
                        Sb_QuestionSuivClick();
                    return false;
                }
                if (date->Defaut() != 0) {
                    const QString defaut = DateTimeVersTexte(date->Defaut(), code);
                    Edit1->setText(defaut);
                    Edit2->setText(defaut);
                    Sb_QuestionSuivClick();
                    return false;
                }
            }
            auto* heure = dynamic_cast<TvultarHeure*>(Q);
            const TStxHeure* sh = Q->VoirHeure();
            if (heure != nullptr && sh != nullptr && sh->HrSys) {
                QStringList parties = Clock::Current().Now().time().toString(QStringLiteral("HH:mm:ss")).split(
                    QLatin1Char(':'));
                if (heure->Format == 2)
                    parties = parties.mid(0, 2);
                else if (heure->Format == 3)
                    parties = parties.mid(1);
                Edit1->setText(parties.join(QLatin1Char(':')));
                Edit2->setText(parties.join(QLatin1Char(':')));
                if (element != nullptr && !element->VisibleSaisie()) {
                    // Hidden at entry, the time is validated as a date is:
                    // nothing else would move the entry on.
                    Sb_QuestionSuivClick();
                    return false;
                }
                if (!FFichierFGE || !InheritsFrom(element, QStringLiteral("TDVHeure")))
                    return false;
            }
            if (auto* texte = dynamic_cast<const TDVTexte*>(element);
                texte != nullptr && dynamic_cast<TvultarTexte*>(Q) != nullptr && PresetTexteDocument(Q, *texte))
                break;
            continue;
        }
        Memo1->hide();
        Memo2->hide();
        Edit1->show();
        Edit2->show();
        const QString r = titre[i].mid(p + SMotChoix().size());
        const QString base = ChangeFileExt(FParam->Nom(), QString()) + QStringLiteral("%1").arg(FQuestion, 4, 10, QLatin1Char('0'));
        QString fichier, options;
        if (r.startsWith(QLatin1Char('Q'))) {
            qint32 k = 1;
            while (k < r.size() && r.at(k).isDigit())
                ++k;
            bool ok = false;
            const qint32 source = r.mid(1, k - 1).toInt(&ok);
            TVultarQuestion* qs = ok ? FParam->GetQuestion(source) : nullptr;
            if (qs == nullptr) {
                LeMessageParle(QStringLiteral("Erreur dans le numéro de la question"),
                               QStringLiteral("Saisie pour Vultar 7"), MB_OK);
            } else {
                fichier = base + QStringLiteral(".P") + QStringLiteral("%1").arg(qs->GetAsInteger(), 2, 10, QLatin1Char('0'));
                options = r.mid(k);
            }
        } else if (FQuestion >= 1 && FQuestion <= FParam->NBChamps()) {
            fichier = base + QStringLiteral(".P000");
            options = r;
        }
        const TOptionsChoix o = LitOptionsChoix(options);
        ChoixAjoute = o.Ajoute;
        ChoixUnique = o.Unique;
        ChoixMarque = o.Marque;
        ChoixSauve = fichier;
        for (QListWidget* l : {lb_Choix, lb_Choix2}) {
            ChargeListeChoix(*l, fichier);
            l->show();
        }
        break;
    }
    return true;
}
