// A study whose data file no longer reads as one (damaged, another
// program's file, or written by a later version of this one) is refused at
// its opening, in one box that names the data file, never the
// questionnaire: the questionnaire reads well and is not to be looked at.
// The data file is left as it was.
#include "fenetresfixture.h"

#include "entry/shell/tfoprinc.h"
#include "platform/scripteddialogs.h"
#include "platform/tobject.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultartexte.h"
#include "respondents/tvultarsaisie.h"

#include <QDir>
#include <QtEndian>

namespace {

class DonneesIllisibles : public FenetresTest
{
};

TEST_F(DonneesIllisibles, LeRefusNommeLeFichierDeDonnees)
{
    // The stream layout's header: "VULDATA" and the format's number.
    const auto entete = [](qint32 format) {
        QByteArray octets("VULDATA");
        const qint32 le = qToLittleEndian(format);
        octets.append(reinterpret_cast<const char*>(&le), 4);
        octets.append(QByteArray(TvultarSaisie::TailleEntete - octets.size(), '\0'));
        return octets;
    };
    const struct
    {
        const char* nom;
        QByteArray octets;
        QString motif;
    } cas[] = {
        {"another program's file", QByteArray("PK\x03\x04", 4) + QByteArray(400, 'z'),
         QStringLiteral("ce n'est pas un fichier de données de ce programme, ou il est abîmé")},
        {"a format no program writes", entete(0),
         QStringLiteral("ce n'est pas un fichier de données de ce programme, ou il est abîmé")},
        {"a later format", entete(2),
         QStringLiteral("il a été écrit par une version plus récente du programme, qui seule le lit")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString dossier = Chemin(QString::fromLatin1(c.nom));
        QDir().mkpath(dossier);
        const QString nom = QDir(dossier).filePath(QStringLiteral("VILLES"));
        {
            TvultarParam p;
            p.SetNom(nom);
            auto t = New<TvultarTexte>();
            t->FTitre.Add(QStringLiteral("Ville"));
            t->NbrRep = 1;
            t->Champ = 20;
            p.AjouteVraiChamps(std::move(t));
            p.sauvegarde(23);
        }
        const QString donnees = nom + QStringLiteral(".S001");
        Ecrit(donnees, c.octets);

        ScriptedMessageBoxes boites;
        {
            TFoPrinc f;
            EXPECT_FALSE(f.Execute(nullptr, donnees, 0, false, 0));
            f.SortieDirecte = true;
        }
        // One box: the opening's refusal, naming the data file.
        ASSERT_EQ(boites.Texts().size(), 1) << boites.Texts().join(u'|').toStdString();
        EXPECT_EQ(boites.Texts().last(),
                  QStringLiteral("Le fichier de saisie %1 ne peut pas être ouvert pour la saisie : %2.")
                      .arg(donnees, c.motif));
        EXPECT_EQ(Lit(donnees), c.octets);
    }
}

} // namespace
