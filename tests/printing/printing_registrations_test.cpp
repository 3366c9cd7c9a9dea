/*
 * Checks that configureDependencies registers the printing services so that repeated lookups
 * return one shared object, with each interface backed by the expected concrete class.
 */
#include "composition/injection.h"
#include "composition/service_locator.h"
#include "printing/setup/printer_helper.h"
#include "printing/storage/printer_persistence_service.h"
#include "printing/tickets/receipt_builder.h"
#include "printing/tickets/receipt_print_service.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PrintingRegistrationsTest, ThePrintingServicesAreSharedSingleInstances)
{
    QTemporaryDir folder;
    ServiceLocator registry;
    configureDependencies(registry, folder.path());

    const std::shared_ptr<PrinterSetupService> connection = registry.get<PrinterSetupService>();
    EXPECT_NE(dynamic_cast<PrinterHelper*>(connection.get()), nullptr);
    // Comparing the pointers from two lookups separates a single shared instance from a fresh
    // object made per request.
    EXPECT_EQ(registry.get<PrinterSetupService>(), connection);
    EXPECT_NE(dynamic_cast<PrinterPersistenceService*>(registry.get<PrinterRepository>().get()),
              nullptr);
    EXPECT_EQ(registry.get<ReceiptBuilder>(), registry.get<ReceiptBuilder>());
    EXPECT_EQ(registry.get<ReceiptPrintService>(), registry.get<ReceiptPrintService>());
}
