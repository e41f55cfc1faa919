// "&Recalculer toutes les questions" on the real main window: the stored
// respondents walked again, a looping one reported, and entry going on with
// a respondent that is stored as usual.
#include "fenetresfixture.h"

#include "entry/shell/tfoprinc.h"
#include "platform/tinifile.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "respondents/tvultarsaisie.h"

#include "entry/shell/tdlgpatientez.h"
#include "entry/shell/tmarlmeter.h"
#include "platform/messagebox.h"

#include <QAction>
#include <QApplication>

namespace {

const QString SAvertissementRecalcul =
    QStringLiteral("Attention cette action ne sauvegarde pas l'individu en cours\r\nVoulez vous continuer ?");

class CommandeRecalcul : public FenetresTest
{
protected:
    // The demo study, "Vélo" at question 5 going back to question 2, with
    // three respondents of whom the second goes by bike; the command
    // enabled by the ".pre" file.
    void Ouvre()
    {
        const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
        nom = ChangeFileExt(p, QString());
        {
            TvultarParam param;
            param.SetNom(nom);
            param.SetEstOuvert(true);
            param.GetQuestion(5)->ChemineR.resize(5);
            param.GetQuestion(5)->ChemineR[3].push_back(Tchemine{2, ' '});
            param.sauvegarde(etudedemo::Version);
        }
        etudedemo::StockeIndividus(nom, 3);
        {
            TvultarParam param;
            TvultarSaisie s;
            param.SetNom(nom);
            param.SetEstOuvert(true);
            s.SetParam(&param);
            s.SetExtension(QStringLiteral("S001"));
            s.SetReadOnly(false);
            s.SetOuvert(true);
            for (qint32 n : {2, 3}) {
                s.SetIndividu(n);
                if (n == 2)
                    param.GetQuestion(5)->SetString(QStringLiteral("Vélo"));
                else
                    param.GetQuestion(3)->SetString(QStringLiteral("Non"));
                s.Enregistrer(n);
            }
        }
        TIniFile(ChangeFileExt(p, QStringLiteral(".pre")))
            .WriteInteger(QStringLiteral("SAI"), QStringLiteral("OPTIONS"), 2);
        ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
    }
    // Question `q` of stored respondent `n`, read by an engine of its own:
    // "nc" when not concerned, else its text value.
    QString Stocke(qint32 n, qint32 q) const
    {
        TvultarParam p;
        TvultarSaisie s;
        p.SetNom(nom);
        p.SetEstOuvert(true);
        s.SetParam(&p);
        s.SetExtension(QStringLiteral("S001"));
        s.SetOuvert(true);
        s.SetIndividu(n);
        return p.GetQuestion(q)->Nc() ? QStringLiteral("nc") : p.GetQuestion(q)->GetAsString().trimmed();
    }

    QString nom;
    TFoPrinc f;
};

TEST_F(CommandeRecalcul, WalksTheStoredRespondentsReportsTheLoopAndEntryGoesOn)
{
    Ouvre();
    QAction* commande = f.Action(QStringLiteral("Recalculer1"));
    ASSERT_TRUE(commande->isEnabled());
    const QByteArray avant = Lit(nom + QStringLiteral(".S001"));

    boites.Answer(IDNO);
    commande->trigger();
    EXPECT_EQ(boites.Texts(), QStringList{SAvertissementRecalcul});
    EXPECT_EQ(Lit(nom + QStringLiteral(".S001")), avant);

    f.Param()->GetQuestion(11)->SetString(QStringLiteral("en cours"));
    // The answer respondent 3 holds off its route is cleared when the
    // operator says so, asked before anything is written.
    boites.Answer(IDYES).Answer(IDYES).Answer(IDOK);
    commande->trigger();
    ASSERT_EQ(boites.Log().size(), 5);
    EXPECT_EQ(boites.Log()[1].Text, SAvertissementRecalcul);
    EXPECT_EQ(boites.Log()[2].Text, QStringLiteral("Individu 3 : effacer ces réponses hors du parcours : Q4 ?"));
    EXPECT_EQ(boites.Log()[3].Text,
              QStringLiteral("Incohérence dans le fichier de saisie. Une boucle existe pour "
                             "l'individu 2. Veuillez corriger cet individu manuellement"));
    // What the walk changed in the file, the answer cleared off the route
    // among it; the looping respondent is not marked.
    EXPECT_EQ(boites.Log()[4].Text,
              QStringLiteral("Recalcul terminé : 11 valeur(s) enregistrée(s) ont changé, "
                             "chez 2 individu(s) (Q4, Q6, Q7, Q9, Q10, Q12)."));
    // Respondent 3 said "Non": the number of children is off its route.
    EXPECT_EQ(Stocke(3, 4), QStringLiteral("nc"));
    EXPECT_EQ(Stocke(1, 4), QStringLiteral("1"));
    EXPECT_EQ(Stocke(2, 4), QStringLiteral("2")); // looping: not marked
    EXPECT_TRUE(f.Saisie()->ReadOnly());
    // The respondent under way is dropped, not redisplayed.
    EXPECT_EQ(f.Param()->GetQuestion(11)->GetAsString(), QString());
    EXPECT_TRUE(f.ListQ.isEmpty());

    // The next respondent is stored although the file was left read-only.
    f.Param()->GetQuestion(1)->SetString(QStringLiteral("Un homme"));
    boites.Answer(IDYES);
    f.FinIndividu();
    EXPECT_EQ(f.Saisie()->NombreIndividu(), 4);
    EXPECT_EQ(Stocke(4, 1), QStringLiteral("Un homme"));
}

// Notes the caption and the meter of each wait window as it shows.
class EspionPatientez : public QObject
{
public:
    EspionPatientez() { qApp->installEventFilter(this); }
    ~EspionPatientez() override { qApp->removeEventFilter(this); }
    QStringList vus;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (auto* d = qobject_cast<TDlgPatientez*>(o); d != nullptr && e->type() == QEvent::Show)
            vus << QStringLiteral("%1 %2/%3")
                       .arg(d->windowTitle())
                       .arg(d->Meter->LAValeur())
                       .arg(d->Meter->LAValeurMax());
        return false;
    }
};

TEST_F(FenetresTest, RecalculDeDeuxIndividusAttendSurDeux)
{
    const QString p = EtudeReelle(Chemin(QStringLiteral("etude")));
    etudedemo::StockeIndividus(ChangeFileExt(p, QString()), 2);
    TIniFile(ChangeFileExt(p, QStringLiteral(".pre")))
        .WriteInteger(QStringLiteral("SAI"), QStringLiteral("OPTIONS"), 2);
    TFoPrinc f;
    ASSERT_TRUE(f.Execute(nullptr, ChangeFileExt(p, QStringLiteral(".S001")), 0, false, 0));
    f.Param()->GetQuestion(2)->SetString(QStringLiteral("44"));
    EspionPatientez espion;
    boites.Answer(IDYES);
    f.Action(QStringLiteral("Recalculer1"))->trigger();
    ASSERT_EQ(boites.Log().size(), 2);
    EXPECT_TRUE(boites.Log()[1].Text.startsWith(QStringLiteral("Recalcul terminé : ")))
        << boites.Log()[1].Text.toStdString();
    // No is the default button of the warning.
    EXPECT_EQ(boites.Log()[0].Flags, quint16(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(espion.vus, QStringList{QStringLiteral("Recalcul en cours 0/2")});
    EXPECT_EQ(f.Param()->GetQuestion(2)->GetAsString(), QString());
}

} // namespace
