// Reading a whole syntax text into items, groups and quotas.
#include "platform/tstringlist.h"
#include "questionnaire/stxlecteur.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxowner.h"
#include "questionnaire/tstxquota.h"
#include "questionnaire/tstxtexte.h"

#include <gtest/gtest.h>

// Without this overload a failed comparison would print a QString as a list of characters. It has
// to be global, like QString, for GoogleTest to find it.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Records what the reader hands over, as a questionnaire of `nb` questions.
class Enregistreur : public TStxOwner
{
public:
    // The size decides which question numbers are accepted: with 12, "12.3;notes.txt" gives an
    // item and "99;loin.txt" gives none.
    explicit Enregistreur(int nb) : FNb(nb) {}
    int NbQuestionsStx() const override { return FNb; }
    // Ownership passes to the recorder, as with groups and quotas below, so the tests can look at
    // the items after the reader has returned. Arrival order is kept, and Resume depends on it.
    void AttacherStx(int question, std::unique_ptr<TStx> item) override
    {
        Items.push_back({question, std::move(item)});
    }
    void AjouterRotation(std::unique_ptr<TStxGroupe> groupe) override
    {
        Rotation.push_back(std::move(groupe));
    }
    void AjouterQuotaDyn(std::unique_ptr<TStxQuota> quota) override { QuotaDyn.push_back(std::move(quota)); }
    void SetImageFond(const QString& image) override { ImageFond = image; }
    void GarderLigne(const QString& ligne) override { Gardees.append(ligne); }

    // "question:Classe" for each attached item, in order.
    QStringList Resume() const
    {
        QStringList r;
        for (const auto& [question, item] : Items)
            r.append(QString::number(question) + u':' + item->ClassName());
        return r;
    }

    std::vector<std::pair<int, std::unique_ptr<TStx>>> Items;
    std::vector<std::unique_ptr<TStxGroupe>> Rotation;
    std::vector<std::unique_ptr<TStxQuota>> QuotaDyn;
    QString ImageFond;
    QStringList Gardees;

private:
    int FNb;
};

// The reader empties the list it works on, so it gets a copy of the text. The check that nothing
// remains covers each call: dropped lines have to be consumed too, or the reading would stop at
// one.
void Analyser(const QStringList& texte, Enregistreur& owner)
{
    TStringList lignes;
    lignes.Assign(texte);
    StxLecteur::AnalyserLignes(lignes, owner);
    EXPECT_EQ(lignes.Count(), 0);
}

} // namespace

TEST(StxLecteur, ReadsEveryKindOfLineAndDropsDamagedOnes)
{
    Enregistreur owner(12);
    // Bloc A takes A1 as sub-group and stops at the line with x, which the reader then drops. Bloc
    // B after it therefore becomes a rotation group of its own instead of joining Bloc A.
    Analyser({u""_qs,
              u"Entête gardée"_qs,
              u"IMFfond.bmp"_qs,
              u"F;Quota 1;2;4;5;1;2;4;1;5;2;"_qs,
              u"E;Bloc A¤-1¤-1¤NON¤"_qs,
              u"E;Bloc A1¤3¤5¤OUI¤"_qs,
              u"E;Mauvais¤x¤5¤NON¤"_qs, // not a number: dropped
              u"E;Bloc B¤2¤3¤OUI¤"_qs,
              u"B1;a.bmp;7"_qs,
              u"N5"_qs, // a letter and one digit: no number, dropped
              u"G2;3"_qs,
              u"B99999999999;x.bmp"_qs, // beyond an int32: dropped
              u"Z3;inconnu"_qs,         // no such item, but now at question 3
              u"F;Tard;1;1;0;"_qs,      // questionnaire-wide lines count only at the top
              u"E;Tard¤1¤2¤NON¤"_qs,
              u"12.3;notes.txt"_qs,
              u"0;zero.txt"_qs,
              u"99;loin.txt"_qs,
              u"4 sans point-virgule"_qs,
              u"R4;V1=1;6;"_qs,
              u""_qs,
              u"X2;1"_qs},
             owner);

    // Only the unknown line before the first question is kept. The empty line above it is not, nor
    // is "4 sans point-virgule", which comes once questions have begun.
    EXPECT_EQ(owner.Gardees, QStringList{u"Entête gardée"_qs});
    EXPECT_EQ(owner.ImageFond, u"fond.bmp");
    ASSERT_EQ(owner.QuotaDyn.size(), 1u);
    EXPECT_EQ(owner.QuotaDyn[0]->NomQuota, u"Quota 1");
    EXPECT_EQ(owner.QuotaDyn[0]->NumReponse, -1);
    ASSERT_EQ(owner.Rotation.size(), 2u);
    EXPECT_EQ(owner.Rotation[0]->Nom, u"Bloc A");
    ASSERT_TRUE(owner.Rotation[0]->Liste);
    EXPECT_EQ(owner.Rotation[0]->Liste->Count(), 1);
    EXPECT_EQ(owner.Rotation[1]->Nom, u"Bloc B");
    // Items follow the order of the lines, not of the questions: 12 stands before 4, and question
    // 2 appears twice.
    EXPECT_EQ(owner.Resume(), (QStringList{u"1:TStxBitmap"_qs, u"2:TStxCalcule"_qs, u"12:TStxTexte"_qs,
                                           u"4:TStxConditionnel"_qs, u"2:TStxSSQuest"_qs}));
    // In "12.3" the part before the point is the question and the part after it the answer number.
    EXPECT_EQ(owner.Items[2].second->NumReponse, 3);
    EXPECT_EQ(dynamic_cast<const TStxTexte&>(*owner.Items[2].second).Chemin, u"notes.txt");
}

TEST(StxLecteur, ItemsReadTheirNumberUpToTheLastCharacter)
{
    // The question number never takes the line's last character, and text
    // items take theirs before any "." of the answer number.
    Enregistreur owner(20);
    // "S12" keeps its 2 out of the number and gives question 1; "S123" gives 12. "15.2" gives 15
    // for a text item. "1x" is not a number, so that line gives nothing.
    Analyser({u"S12"_qs, u"S123"_qs, u"15.2;f.txt;1"_qs, u"1x;f.txt"_qs}, owner);
    EXPECT_EQ(owner.Resume(), (QStringList{u"1:TStxFormule"_qs, u"12:TStxFormule"_qs, u"15:TStxTexte"_qs}));
}

TEST(StxLecteur, EachLetterAndClassNameMakesItsItem)
{
    // Read in step with classes: the letter at an index makes the class at the same index, so a
    // new letter needs its class at the matching place.
    const QString lettres = QStringLiteral("ABCDGHJNPQRSTUVWX");
    const QStringList classes = {u"TStxExe"_qs,        u"TStxBitmap"_qs,       u"TStxCorrige"_qs,
                                 u"TStxDate"_qs,       u"TStxCalcule"_qs,      u"TStxHeure"_qs,
                                 u"TStxTransition"_qs, u"TStxQuanti"_qs,       u"TStxAffCond"_qs,
                                 u"TStxQuestion"_qs,   u"TStxConditionnel"_qs, u"TStxFormule"_qs,
                                 u"TStxQTexte"_qs,     u"TStxQuali"_qs,        u"TStxVideo"_qs,
                                 u"TStxSon"_qs,        u"TStxSSQuest"_qs};
    for (int i = 0; i < lettres.size(); ++i) {
        auto item = StxLecteur::CreerStxParLettre(lettres[i]);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->ClassName(), classes[i]);
        // The name an item reports must also create it again, which is what copying an item
        // through its ClassName relies on.
        EXPECT_EQ(StxLecteur::CreerStxParNom(classes[i])->ClassName(), classes[i]);
    }
    // E lines describe rotation groups and are not attached to a question, so the letter gives
    // null just like the unknown Z.
    EXPECT_FALSE(StxLecteur::CreerStxParLettre(u'E'));
    EXPECT_FALSE(StxLecteur::CreerStxParLettre(u'Z'));
    // These classes have no letter and can be made by name only; text lines, for one, start
    // directly with their number.
    for (const QString& nom : {u"TStxTexte"_qs, u"TStxRepCond"_qs, u"TStxGroupe"_qs, u"TStxQuota"_qs})
        EXPECT_EQ(StxLecteur::CreerStxParNom(nom)->ClassName(), nom);
    // An unknown name gives null and does not raise, so callers have to test the result.
    EXPECT_FALSE(StxLecteur::CreerStxParNom(u"TInconnu"_qs));
}
