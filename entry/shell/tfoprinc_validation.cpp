// Checking and storing the answer of the question being left.
#include "entry/shell/tfoprinc.h"

#include "entry/options/membresindividu.h"
#include "entry/options/reglesreponse.h"
#include "entry/options/rejoueroute.h"
#include "entry/options/tbouclelongue.h"
#include "entry/options/tindividucorrige.h"
#include "entry/screens/champreponse.h"
#include "entry/screens/listereponses.h"
#include "entry/screens/tmaskedit.h"
#include "entry/screens/tsaisiequali.h"
#include "entry/shell/tdiaenr.h"
#include "platform/messagebox.h"
#include "platform/regionalsettings.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "questionnaire/tstxdate.h"
#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tstxquali.h"
#include "questionnaire/tstxquanti.h"
#include "questionnaire/tstxquestionp.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"
#include "survey/document/tldvnode.h"
#include "survey/model/tobjetdv.h"
#include "survey/questions/tdvtexte.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableWidget>

namespace {

const QString SCaptionValidation = QStringLiteral("Saisie pour Vultar 7");

qint32 MessageValidation(TFoPrinc& f, const QString& texte, quint16 flags = MB_OK)
{
    return f.LeMessageParle(texte, SCaptionValidation, flags);
}

// A refused value is announced by the error sound before its message.
qint32 MessageValidationSonore(TFoPrinc& f, const QString& texte, quint16 flags = MB_OK)
{
    f.JoueSonErreur();
    return MessageValidation(f, texte, flags);
}

QStringList EntreesListe(const QListWidget& l)
{
    QStringList e;
    for (int i = 0; i < l.count(); ++i)
        e << l.item(i)->text();
    return e;
}

void RemplitListe(QListWidget& l, const QStringList& e)
{
    l.clear();
    l.addItems(e);
}

} // namespace

QString TFoPrinc::ValeurTexteSaisie()
{
    QLineEdit* edit = NouvelAffichage ? Edit2 : Edit1;
    TMaskEdit* masque = NouvelAffichage ? MaskEdit2 : MaskEdit1;
    QPlainTextEdit* memo = NouvelAffichage ? MemoSa2 : MemoSa1;
    QPlainTextEdit* autre = NouvelAffichage ? MemoSa1 : MemoSa2;
    if (NouvelAffichage && MemoSa2->isVisibleTo(this) && !Edit2->isVisibleTo(this))
        return MemoSa2->toPlainText();
    if (edit->isVisibleTo(this))
        return edit->text();
    if (masque->isVisibleTo(this))
        return masque->Texte();
    if (memo->isVisibleTo(this))
        return memo->toPlainText();
    return autre->toPlainText();
}

bool TFoPrinc::ChangeDeQuestion(bool Avance)
{
    // A refused value stays in its field, selected: what the operator types
    // next replaces it. A caret left at its end would add to it, or have its
    // keys refused past the field's length.
    struct TSelectionRefus
    {
        TFoPrinc& f;
        bool Accepte = false;
        ~TSelectionRefus()
        {
            if (Accepte)
                return;
            for (QWidget* champ : {static_cast<QWidget*>(f.Edit1), static_cast<QWidget*>(f.Edit2),
                                   static_cast<QWidget*>(f.MaskEdit1), static_cast<QWidget*>(f.MaskEdit2),
                                   static_cast<QWidget*>(f.MemoSa1), static_cast<QWidget*>(f.MemoSa2)})
                if (champ != nullptr && champ->isVisibleTo(&f))
                    ChampReponse::SelectionneTout(champ);
        }
    } selectionRefus{*this};
    bool resultat = true;
    const qint32 q = FQuestion;
    QStackedWidget* nb = NouvelAffichage ? Nb2 : Nb;
    if (PC->currentIndex() != PageNouvelleSaisie)
        Deplacement = Avance;
    QString valeur;
    const bool lu = !ContinueNoSave;
    TVultarQuestion* question = FParam ? FParam->GetQuestion(q) : nullptr;
    if (lu && question != nullptr) {
        // Ready-made answers typed in the text box.
        QListWidget* liste = NouvelAffichage ? lb_Choix2 : lb_Choix;
        QLineEdit* edit = NouvelAffichage ? Edit2 : Edit1;
        if (nb->currentIndex() == PageTexte && liste->isVisibleTo(this) && edit->isVisibleTo(this) &&
            !edit->text().trimmed().isEmpty()) {
            const QStringList avant = EntreesListe(*liste);
            QStringList entrees = avant;
            const TOptionsChoix options{ChoixAjoute, ChoixUnique, ChoixMarque};
            if (!AppliqueChoixListe(entrees, edit->text(), options)) {
                MessageValidationSonore(*this, QStringLiteral("Vous devez choisir une réponse existante"));
                return false;
            }
            RemplitListe(*lb_Choix, entrees);
            RemplitListe(*lb_Choix2, entrees);
            // A list the answer left as it was is not rewritten. One that
            // cannot be kept is said; the answer stands for this entry.
            if (!ChoixSauve.isEmpty() && entrees != avant)
                EcritListeReponses(ChoixSauve, entrees, edit->text().trimmed());
        }

        if (nb->currentIndex() == PageTableDB && q >= 1 && q <= FParam->NBChamps()) {
            // The record chosen in the database grid answers with its first
            // field.
            QTableWidget* grille = NouvelAffichage ? DBGrid2 : DBGrid1;
            const QTableWidgetItem* champ =
                grille->columnCount() > 0 ? grille->item(qMax(0, grille->currentRow()), 0) : nullptr;
            QString s = champ != nullptr ? champ->text() : QString();
            question->MetReponse(s);
        }
        if (nb->currentIndex() == PageTexte) {
            valeur = ValeurTexteSaisie();
            if (QString refus; !ControleSaisie(*question, valeur, refus)) {
                MessageValidationSonore(*this, refus);
                return false;
            }
            if (dynamic_cast<TvultarTexte*>(question) != nullptr && Avance) {
                auto* element = dynamic_cast<TDVTexte*>(ElementAffiche(q));
                if (element != nullptr && element->IsObligatoire() &&
                    (valeur.size() < element->NbCarateresMini() || valeur.size() > element->NbCaracteres())) {
                    MessageValidationSonore(
                        *this, QStringLiteral("Vous devez saisir un texte entre %1 et %2 caractères")
                                   .arg(element->NbCarateresMini())
                                   .arg(element->NbCaracteres()));
                    return false;
                }
            }
            auto* lie = dynamic_cast<TvultarTexte*>(FParam->GetQuestion(q + 1));
            if (dynamic_cast<TvultarTexte*>(question) != nullptr && q < FParam->NBChamps() &&
                lie != nullptr && lie->isLink()) {
                QList<qint32> champs;
                QList<TVultarQuestion*> questions;
                for (qint32 k = 0;; ++k) {
                    auto* t = dynamic_cast<TvultarTexte*>(FParam->GetQuestion(q + k));
                    if (t == nullptr || (k > 0 && !t->isLink()))
                        break;
                    champs << t->Champ;
                    questions << t;
                }
                const QStringList morceaux = RepartitTexteLie(valeur, champs);
                for (qint32 k = 0; k < questions.size(); ++k) {
                    QString m = morceaux[k];
                    questions[k]->MetReponse(m);
                }
            } else {
                QString refus;
                const TVerdictSaisie verdict = MetReponseSaisie(*question, valeur, refus);
                if (verdict == TVerdictSaisie::HorsLimiteAdmis) {
                    if (MessageValidationSonore(
                            *this, QStringLiteral("Attention, Valeur hors limite. Voulez-vous continuer ?"),
                            MB_YESNO) != IDYES)
                        return false;
                    // The question kept the value out of range.
                } else if (verdict == TVerdictSaisie::Refuse) {
                    MessageValidationSonore(*this, refus);
                    return false;
                } else if (!EcritLookUp(valeur)) {
                    return false;
                }
            }
        }
    }

    if (Avance && question != nullptr && !FParam->DsTableau(q) && question->LiStx.Count() > 0) {
        const bool repondu = question->Repondu && !question->GetAsString().trimmed().isEmpty();
        if (!repondu) {
            const TStxQuestionP* qp = question->VoirQuestion();
            if (qp != nullptr && qp->Obligatoire) {
                MessageValidation(
                    *this, QStringLiteral("Vous devez obligatoirement donner une réponse à cette question"));
                resultat = false;
            }
        }
        if (resultat) {
            auto* quali = dynamic_cast<TvultarQuali*>(question);
            const TStxQuali* sq = question->VoirQuali();
            if (quali != nullptr && sq != nullptr && quali->NbrRep > 1 && sq->Min > 1 &&
                quali->LeNbRep < sq->Min) {
                MessageValidation(*this,
                                  QStringLiteral("Vous devez saisir au moins %1 réponses").arg(sq->Min));
                resultat = false;
            }
        }
    }

    // Texts that must differ from every stored respondent's.
    auto* texteUnique = dynamic_cast<TvultarTexte*>(question);
    if (!FCorrection && texteUnique != nullptr && texteUnique->Unique) {
        // By the question's place in the file: the display order changes
        // from one respondent to the next when blocks rotate.
        const qint32 cle = FParam->IndexOfQuestion(question);
        if (!LesQuestionsUnique.contains(cle)) {
            // Read through objects of their own: the window's data file
            // stays closed during entry.
            TvultarParam param2;
            TvultarSaisie saisie2;
            param2.SetNom(FParam->Nom());
            param2.SetEstOuvert(true);
            saisie2.SetParam(&param2);
            saisie2.SetExtension(FSaisie->Extension());
            saisie2.SetReadOnly(true);
            saisie2.SetOuvert(true);
            QStringList stockes;
            if (saisie2.Ouvert()) {
                TBoucleLongue boucle(saisie2.NbIndividus());
                for (qint32 i = 1; i <= saisie2.NbIndividus(); ++i) {
                    boucle.Avance(i);
                    saisie2.SetIndividu(i);
                    if (cle >= 1 && cle <= param2.NbQuestionsFichier()) {
                        TVultarQuestion* lue = param2.QuestionFichier(cle - 1);
                        lue->LecturePropriete();
                        stockes << lue->GetAsString();
                    }
                }
            }
            stockes.sort();
            LesQuestionsUnique.insert(cle, stockes);
        }
        if (LesQuestionsUnique.value(cle).contains(valeur)) {
            const TStxQuestionP* qp = question->VoirQuestion();
            if (!(question->TexteVide() && !(qp != nullptr && qp->Obligatoire))) {
                MessageValidation(*this, QStringLiteral("Texte déjà présent dans le fichier"));
                resultat = false;
            }
        }
    }

    // A number that ties the records of a level below is no other record's:
    // its records would be this one's too. Records of that level carrying a
    // number no record holds are left to whoever types it (a household
    // entered again finds the members stored during its first entry); a
    // stored record renumbered over them is refused at its store.
    if (resultat && Avance && question != nullptr && FParam && FSaisie && EstCleSsQuest(*FParam, q)) {
        const qint32 cle = question->GetAsInteger();
        // A stored record keeping the number it was read with changes
        // nothing (a file written before numbers were unique reads as
        // before): only a number given anew is refused.
        qint32 lue = 0;
        if (NiveauSsQuest == 0 && IndividuStockeCourant() > 0)
            lue = CleMembresSsQuest(q);
        else if (NiveauSsQuest > 0 && ModificationSsQuestionnaire > 0 && FModifieSsQuest)
            lue = FModifieSsQuest->Membres().CleLue(*FParam, q);
        // A record not stored yet holds its number from now on (the records
        // of the level below entered before it are stored under it): the
        // holder's check and the taking are one step, under the writers'
        // lock; a refusal is said there, the free number offered.
        const bool nouveau = IndividuStockeCourant() == 0;
        TDetenteurCle autre;
        if (lue != cle && nouveau && cle > 0)
            resultat = TientCleSsQuest(q, cle);
        else if (lue != cle)
            autre = AutreDetenteurCle(*FParam, FSaisie->Extension(), q, cle, IndividuStockeCourant(),
                                      FEntreeCles);
        if (!resultat) {
            // Said where the number was taken.
        } else if (autre.Tenu()) {
            MessageValidation(*this, TexteCleDejaPrise(autre));
            // The number that is free takes the field, selected: Enter
            // takes it, a digit typed replaces it.
            if (autre.Libre > 0)
                ProposeNombre(autre.Libre);
            resultat = false;
        } else if (lue != cle && cle > 0) {
            // Records of a level below waiting under the number (an entry
            // cut before its record was stored) become this record's. A
            // stored record may not take them (its store would refuse); a
            // new one does, the operator told which first.
            const QStringList attente = EnregistrementsEnAttente(
                *FParam, FSaisie->Extension(), q, cle, [this, q](const QString& questionnaire, qint32 place) {
                    return LigneSsQuestNotee(q, questionnaire, place);
                });
            if (!attente.isEmpty()) {
                // The number that ties nothing, for the operator who will
                // not take them.
                if (nouveau)
                    autre = AutreDetenteurCle(*FParam, FSaisie->Extension(), q, cle, 0, FEntreeCles);
                const QString fichier = ExtractFileName(FSaisie->NomComplet());
                if (!nouveau) {
                    QString texte = QStringLiteral("Le numéro %1 de la question %2 n'est celui d'aucun "
                                                   "enregistrement du fichier %3, mais %4 le portent déjà et "
                                                   "seraient les siens.")
                                        .arg(cle)
                                        .arg(q)
                                        .arg(fichier, attente.join(QStringLiteral(" ; ")));
                    texte += TexteNumeroLibre(autre);
                    MessageValidation(*this, texte);
                    if (autre.Libre > 0)
                        ProposeNombre(autre.Libre);
                    resultat = false;
                } else {
                    LeMessageParle(TexteEnAttente(q, cle, fichier, attente, autre.Libre), SCaptionSaisie,
                                   MB_OK | MB_ICONINFORMATION);
                }
            }
        }
    }

    // Nor is a number taken away while records of that level carry it.
    if (resultat && Avance && question != nullptr && FParam && FSaisie && EstCleSsQuest(*FParam, q) &&
        question->GetAsInteger() <= 0) {
        qint32 remise = 0;
        if (const QString refus = RefusCleSansValeur(q, remise); !refus.isEmpty()) {
            MessageValidation(*this, refus);
            ProposeNombre(remise);
            resultat = false;
        }
    }

    if (nb->currentIndex() != 2 && Panel5 != nullptr)
        Panel5->show();
    ContinueNoSave = false;
    // The answer taken may change the route: whatever the move decides,
    // computes or shows next reads no answer of a route left behind.
    if (resultat && FParam)
        SuitRoute(*FParam);
    selectionRefus.Accepte = resultat;
    return resultat;
}

void TFoPrinc::SaisieQualiSaisie()
{
    auto* q = dynamic_cast<TvultarQuali*>(FParam->GetQuestion(FQuestion));
    if (q == nullptr)
        return;
    if ((q->NbrRep == 1 && q->LeNbRep == 1) || (!q->Enrichie && q->NbReponses() == 0)) {
        if (FCorrection)
            CorrectionSuiv();
        else
            QuestSuiv(true);
    }
}

void TFoPrinc::SaisieQualiEnrichi()
{
    auto* q = dynamic_cast<TvultarQuali*>(FParam->GetQuestion(FQuestion));
    if (q == nullptr || q->NbReponses() >= 250)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (!FParam->BlockEnrichi()) {
        QGuiApplication::restoreOverrideCursor();
        return;
    }
    TDiaEnr dialogue(this);
    dialogue.setWindowTitle(QStringLiteral("Enrichissement"));
    if (dialogue.Execute(QString())) {
        const QString texte = dialogue.Edit1->text();
        const qint32 n = LibelleEnrichissement(texte, q->Getreponses().ToQStringList());
        if (n >= 0) {
            FParam->DeBlockEnrichi();
            // The label of an answer given already chooses it again: it
            // stays (a click would take it away).
            if (q->ARepondu(n + 1) < 1)
                q->AjouterRep(n + 1);
        } else {
            QString t = texte;
            while (t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            q->AjouteEnrichissement(t);
            FParam->DeBlockEnrichi();
            q->AjouterRep(q->NbReponses());
        }
    } else {
        FParam->DeBlockEnrichi();
    }
    AfficheQ();
    QGuiApplication::restoreOverrideCursor();
}

void TFoPrinc::ProposeNombre(qint32 n)
{
    QLineEdit* edit = NouvelAffichage ? Edit2 : Edit1;
    TMaskEdit* masque = NouvelAffichage ? MaskEdit2 : MaskEdit1;
    QLineEdit* champ = nullptr;
    if (edit->isVisibleTo(this)) {
        edit->setText(QString::number(n));
        champ = edit;
    } else if (masque->isVisibleTo(this)) {
        masque->SetTexte(QString::number(n));
        champ = masque;
    }
    if (champ != nullptr) {
        champ->setFocus();
        champ->selectAll();
    }
}

void TFoPrinc::lb_ChoixDblClick()
{
    QListWidget* liste = NouvelAffichage ? lb_Choix2 : lb_Choix;
    QListWidgetItem* item = liste->currentItem();
    QLineEdit* edit = NouvelAffichage ? Edit2 : Edit1;
    if (ChoixUnique) {
        if (item == nullptr)
            return;
        edit->setText(item->text());
        if (NouvelAffichage)
            MemoSa2->setPlainText(item->text());
        if (FCorrection)
            CorrectionSuiv();
        else
            QuestSuiv(true);
        return;
    }
    edit->deselect();
    if (item == nullptr)
        return;
    edit->setText(edit->text().isEmpty() ? item->text()
                                         : edit->text() + QStringLiteral(" / ") + item->text());
}
