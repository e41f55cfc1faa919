/*
 * Keeps memo texts and metadata values in maps, so that a test can write through a question, read
 * back, and look at what was stored. Both stores count their writes in ecritures and report the
 * AutoSave setting without acting on it. Metadata is held as bytes, not as items, so a read goes
 * through the values' own SaveToStream and LoadFromStream.
 */
#pragma once
// In-memory side stores for the questions that keep values outside the
// record.
#include "platform/tmemorystream.h"
#include "questionnaire/iquestionowner.h"
#include "questionnaire/tvultardata.h"
#include "questionnaire/tvultarmetadataitem.h"

#include <map>
#include <vector>

class FakeMemoStore : public IQuestionMemoTextStore
{
public:
    bool FAutoSave = true;
    std::map<QString, QString> textes;
    // Counts calls, not changes: storing the same text twice adds 2.
    int ecritures = 0;

    bool AutoSave() const override { return FAutoSave; }
    QString GetTexte(const QString& cle) override
    {
        // Looked up with find, since operator[] would add an empty entry for each key merely read.
        auto it = textes.find(cle);
        return it == textes.end() ? QString() : it->second;
    }
    void SetTexte(const QString& cle, const QString& texte) override
    {
        textes[cle] = texte;
        ++ecritures;
    }
};

class FakeMetaStore : public IQuestionMetaDataStore
{
public:
    struct Valeur
    {
        quint8 type;
        quint32 taille;
        QByteArray octets; // the value as SaveToStream writes it
    };
    bool FAutoSave = true;
    std::map<QString, std::vector<Valeur>> valeurs;
    int ecritures = 0;

    static QString Cle(const TGUID& indiv, const TGUID& question, qint32 num)
    {
        // The number keeps several lists of one question apart: 1 and 2 give keys ending in "|1"
        // and "|2".
        return indiv.ToString() + u'|' + question.ToString() + u'|' + QString::number(num);
    }
    bool AutoSave() const override { return FAutoSave; }
    void SetAsDatas(const TGUID& indiv, const TGUID& question, qint32 num,
                    TVultarListMetaDataItems& datas) override
    {
        std::vector<Valeur> v;
        for (int i = 0; i < datas.Count(); ++i) {
            TMemoryStream s;
            datas.Items(i)->ValData()->SaveToStream(s);
            v.push_back({datas.Items(i)->TypeData(), datas.Items(i)->TailleData(), s.Data()});
        }
        // Replaces the whole list under the key; an empty list is stored as an empty entry and
        // still counts as a write.
        valeurs[Cle(indiv, question, num)] = v;
        ++ecritures;
    }
    void GetAsDatas(const TGUID& indiv, const TGUID& question, qint32 num,
                    TVultarListMetaDataItems& datas) override
    {
        // Cleared before the lookup, so an unknown key leaves the caller an empty list rather than
        // its former items.
        datas.Clear();
        auto it = valeurs.find(Cle(indiv, question, num));
        if (it == valeurs.end())
            return;
        for (const Valeur& v : it->second) {
            TVultarMetaDataItem* item = datas.Add();
            item->SetTypeData(v.type);
            item->SetTailleData(v.taille);
            TMemoryStream s(v.octets);
            item->ValData()->LoadFromStream(s);
        }
    }
};
