#pragma once
// A test whose documents see the element and option-document stand-ins and
// take a temporary folder as their base folder.
#include <gtest/gtest.h>

#include "documentessai.h"
#include "optiondocsessai.h"
#include "survey/document/dossierbasedocument.h"

#include <QTemporaryDir>

class FixtureDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterElementsEssai();
        RegisterOptionDocsEssai();
        ASSERT_TRUE(dossier.isValid());
        SetDossierBaseDocument(dossier.path());
    }
    void TearDown() override { SetDossierBaseDocument(QString()); }

    QTemporaryDir dossier;
};
