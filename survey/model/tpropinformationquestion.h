#pragma once
// The links shown with the information text of a survey element: a label
// and a target for each, and the separator written between them. Make
// objects with `New<T>()`.
#include "base/tobjectlistwithstream.h"
#include "base/tobjectwithstream.h"

#include <memory>
#include <QString>

class TPropLien : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TPropLien"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TPropLien& source);

    QString Lien;
    QString Libelle;
};

class TPropLiens : public TTypedListWithStream<TPropLien>
{
public:
    QString ClassName() const override { return QStringLiteral("TPropLiens"); }

    void LoadItem(TStream& flx) override;
    void SaveItem(int index, TStream& flx) override;
    using TTypedListWithStream::Add;
    TPropLien* Add();
    void Assign(const TPropLiens& source);
};

class TPropInformationQuestion : public TObjectWithStream
{
public:
    TPropInformationQuestion();
    QString ClassName() const override { return QStringLiteral("TPropInformationQuestion"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TPropInformationQuestion& source);

    // The links as a script value: "null" when they are not shown, else an
    // array of [label, target] pairs.
    QString getJvsStr() const;

    TPropLiens& Liens() { return *FLiens; }
    const TPropLiens& Liens() const { return *FLiens; }
    QString Separateur = QStringLiteral("/");
    bool UseLiens = false;

private:
    std::unique_ptr<TPropLiens> FLiens;
};
