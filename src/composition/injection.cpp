/*
 * Registers the program's shared objects with the service locator and returns that same locator.
 * Each builder is a lambda that fetches its own dependencies through r only when the locator calls
 * it. A dependency therefore has to be registered before the first request that needs it, not
 * before the registration that names it. Services are registered as lazy singletons; the state
 * machines are factories. ReportFilePlatform and TransferFileChooser are not registered here; the
 * program adds them from the widget side.
 */
#include "composition/injection.h"

#include "composition/database_module.h"
#include "composition/service_locator.h"
#include "data/database/app_database.h"
#include "data/helper/category_helper.h"
#include "data/helper/products_helper.h"
#include "data/helper/report_helper.h"
#include "data/helper/sales_helper.h"
#include "data/settings/app_settings.h"
#include "data/settings/setting_list.h"
#include "features/category/bloc/category_bloc.h"
#include "features/category/domain/category_service.h"
#include "features/data_transfer/bloc/data_transfer_bloc.h"
#include "features/data_transfer/domain/data_transfer_service.h"
#include "features/data_transfer/domain/transfer_file_chooser.h"
#include "features/history/bloc/history_bloc.h"
#include "features/history/domain/history_service.h"
#include "features/home/bloc/pos_bloc.h"
#include "features/home/domain/pos_service.h"
#include "features/printer_setup/bloc/printer_bloc.h"
#include "features/products/bloc/products_bloc.h"
#include "features/products/domain/products_service.h"
#include "features/report/bloc/reports_bloc.h"
#include "features/report/domain/reports_service.h"
#include "features/settings/bloc/settings_bloc.h"
#include "features/settings/domain/settings_repository.h"
#include "features/setup/bloc/setup_bloc.h"
#include "features/setup/domain/setup_repository.h"
#include "features/setup/domain/setup_service.h"
#include "printing/setup/printer_helper.h"
#include "printing/storage/printer_persistence_service.h"
#include "printing/tickets/receipt_builder.h"
#include "printing/tickets/receipt_print_service.h"
#include "printing/tickets/report_print_service.h"
#include "printing/tickets/report_receipt_builder.h"
#include "printing/transports/cups_printer_transport.h"
#include "printing/transports/network_interface_address_source.h"
#include "reporting/pdf_report_generator.h"
#include "reporting/report_file_platform.h"
#include "shared/preferences/qsettings_preferences_store.h"
#include "shared/time/clock.h"

#include <QLoggingCategory>
#include <QUrl>

namespace {

// The logging category for wiring problems; here only makerWebAddress writes to it.
Q_LOGGING_CATEGORY(lcComposition, "tillora.composition")

// The maker's web address at the foot of PDF reports: the "maker_web_address" setting. When it is
// not set, blank or unreadable, the reports carry no address line.
QUrl makerWebAddress(const AppSettings& settings)
{
    // Any std::exception from reading the setting is logged and replaced by an empty QUrl, so
    // building the PDF generator does not fail over this one setting.
    try {
        return settings.read(setting::makerWebAddress);
    } catch (const std::exception& error) {
        qCWarning(lcComposition) << "maker_web_address could not be read:" << error.what();
        return {};
    }
}

} // namespace

// databasesFolder is captured by value into the AppDatabase builder, so the caller's string need
// not outlive this call.
ServiceLocator& configureDependencies(ServiceLocator& registry, const QString& databasesFolder)
{
    // Platform layers.
    registry.registerLazySingleton<Clock>(
        [](ServiceLocator&) { return std::make_shared<SystemClock>(); });
    registry.registerLazySingleton<PreferencesStore>(
        [](ServiceLocator&) { return std::make_shared<QSettingsPreferencesStore>(); });

    // Database.
    registry.registerLazySingleton<QString>([](ServiceLocator&) {
        return std::make_shared<QString>(DatabaseModule().databaseFileName());
    });
    // AppDatabase receives the file name, the folder and the clock. The settings, the data
    // helpers, the printer repository and the data transfer service all receive this one
    // registration.
    registry.registerLazySingleton<AppDatabase>([databasesFolder](ServiceLocator& r) {
        return std::make_shared<AppDatabase>(*r.get<QString>(), databasesFolder, r.get<Clock>());
    });
    // Settings combine the database with the preferences store, so every consumer of AppSettings
    // also depends on both.
    registry.registerLazySingleton<AppSettings>([](ServiceLocator& r) {
        return std::make_shared<AppSettings>(r.get<AppDatabase>(), r.get<PreferencesStore>());
    });

    // Data access.
    registry.registerLazySingleton<CategoryHelper>([](ServiceLocator& r) {
        return std::make_shared<CategoryHelper>(r.get<AppDatabase>(), r.get<Clock>());
    });
    registry.registerLazySingleton<ProductsHelper>([](ServiceLocator& r) {
        return std::make_shared<ProductsHelper>(r.get<AppDatabase>(), r.get<Clock>());
    });
    registry.registerLazySingleton<SalesHelper>([](ServiceLocator& r) {
        return std::make_shared<SalesHelper>(r.get<AppDatabase>(), r.get<Clock>());
    });
    registry.registerLazySingleton<ReportHelper>(
        [](ServiceLocator& r) { return std::make_shared<ReportHelper>(r.get<AppDatabase>()); });

    // Services and repositories.
    registry.registerLazySingleton<CategoryRepository>([](ServiceLocator& r) {
        return std::make_shared<CategoryService>(r.get<CategoryHelper>());
    });
    // ProductsService also needs the category helper, not only the products helper.
    registry.registerLazySingleton<ProductsRepository>([](ServiceLocator& r) {
        return std::make_shared<ProductsService>(r.get<ProductsHelper>(), r.get<CategoryHelper>());
    });
    // SettingsService and SettingsRepository are both registered, so either can be requested; the
    // repository wraps the service.
    registry.registerLazySingleton<SettingsService>(
        [](ServiceLocator& r) { return std::make_shared<SettingsService>(r.get<AppSettings>()); });
    registry.registerLazySingleton<SettingsRepository>([](ServiceLocator& r) {
        return std::make_shared<SettingsRepository>(r.get<SettingsService>());
    });
    registry.registerLazySingleton<SetupService>([](ServiceLocator& r) {
        return std::make_shared<SetupService>(r.get<AppSettings>());
    });
    registry.registerLazySingleton<SetupRepository>(
        [](ServiceLocator& r) { return std::make_shared<SetupRepository>(r.get<SetupService>()); });

    // Printing: the printer platform layers, the one printer connection and the sale receipt.
    registry.registerLazySingleton<InstalledPrinterTransport>(
        [](ServiceLocator&) { return std::make_shared<CupsPrinterTransport>(); });
    registry.registerLazySingleton<LocalAddressSource>(
        [](ServiceLocator&) { return std::make_shared<NetworkInterfaceAddressSource>(); });
    registry.registerLazySingleton<PrinterSetupService>([](ServiceLocator& r) {
        return std::make_shared<PrinterHelper>(r.get<InstalledPrinterTransport>(),
                                               r.get<LocalAddressSource>(), r.get<Clock>());
    });
    registry.registerLazySingleton<ReceiptBuilder>(
        [](ServiceLocator&) { return std::make_shared<ReceiptBuilder>(); });
    // PrinterRepository is bound to a service built on the database and the clock.
    registry.registerLazySingleton<PrinterRepository>([](ServiceLocator& r) {
        return std::make_shared<PrinterPersistenceService>(r.get<AppDatabase>(), r.get<Clock>());
    });
    // Receipt printing and report printing take the same printer repository, setup service and
    // settings. They differ only in their builder.
    registry.registerLazySingleton<ReceiptPrintService>([](ServiceLocator& r) {
        return std::make_shared<ReceiptPrintService>(r.get<PrinterRepository>(),
                                                     r.get<PrinterSetupService>(),
                                                     r.get<ReceiptBuilder>(), r.get<AppSettings>());
    });
    registry.registerLazySingleton<ReportReceiptBuilder>(
        [](ServiceLocator&) { return std::make_shared<ReportReceiptBuilder>(); });
    registry.registerLazySingleton<ReportPrintService>([](ServiceLocator& r) {
        return std::make_shared<ReportPrintService>(
            r.get<PrinterRepository>(), r.get<PrinterSetupService>(), r.get<ReportReceiptBuilder>(),
            r.get<AppSettings>());
    });

    // The PDF report. Its file actions (print dialog, viewer) are a platform layer that the
    // program registers from the widget side.
    registry.registerLazySingleton<PdfReportGenerator>([](ServiceLocator& r) {
        return std::make_shared<PdfReportGenerator>(r.get<ReportFilePlatform>(), r.get<Clock>(),
                                                    makerWebAddress(*r.get<AppSettings>()));
    });

    // Imports and exports of the Data group. Their file dialog is a platform layer that the
    // program registers from the widget side; it is looked up when a file is first chosen, so
    // screens that never choose one need none.
    registry.registerLazySingleton<DataTransferRepository>([](ServiceLocator& r) {
        return std::make_shared<DataTransferService>(
            [&r] { return r.get<TransferFileChooser>(); }, r.get<AppDatabase>()->filePath(),
            r.get<Clock>());
    });

    // The till's service depends on products, categories, sales, receipt printing and settings, so
    // resolving it resolves most of the graph above.
    registry.registerLazySingleton<PosRepository>([](ServiceLocator& r) {
        return std::make_shared<PosService>(r.get<ProductsHelper>(), r.get<CategoryHelper>(),
                                            r.get<SalesHelper>(), r.get<ReceiptPrintService>(),
                                            r.get<AppSettings>());
    });

    registry.registerLazySingleton<HistoryRepository>(
        [](ServiceLocator& r) { return std::make_shared<HistoryService>(r.get<SalesHelper>()); });
    // Reports need both PDF and printed output, so resolving ReportsRepository also requires
    // ReportFilePlatform, through PdfReportGenerator.
    registry.registerLazySingleton<ReportsRepository>([](ServiceLocator& r) {
        return std::make_shared<ReportsService>(r.get<SalesHelper>(), r.get<ReportHelper>(),
                                                r.get<PdfReportGenerator>(),
                                                r.get<ReportPrintService>(), r.get<Clock>());
    });

    // State machines: a new one per request; the application root keeps the one it asked for.
    registry.registerFactory<PosBloc>(
        [](ServiceLocator& r) { return std::make_shared<PosBloc>(r.get<PosRepository>()); });
    registry.registerFactory<HistoryBloc>([](ServiceLocator& r) {
        return std::make_shared<HistoryBloc>(r.get<HistoryRepository>(),
                                             r.get<ReceiptPrintService>());
    });
    registry.registerFactory<ProductsBloc>([](ServiceLocator& r) {
        return std::make_shared<ProductsBloc>(r.get<ProductsRepository>());
    });
    registry.registerFactory<ReportsBloc>([](ServiceLocator& r) {
        return std::make_shared<ReportsBloc>(r.get<ReportsRepository>(), r.get<Clock>());
    });
    registry.registerFactory<CategoryBloc>([](ServiceLocator& r) {
        return std::make_shared<CategoryBloc>(r.get<CategoryRepository>());
    });
    registry.registerFactory<SettingsBloc>([](ServiceLocator& r) {
        return std::make_shared<SettingsBloc>(r.get<SettingsRepository>());
    });
    registry.registerFactory<DataTransferBloc>([](ServiceLocator& r) {
        return std::make_shared<DataTransferBloc>(r.get<DataTransferRepository>());
    });
    registry.registerFactory<SetupBloc>(
        [](ServiceLocator& r) { return std::make_shared<SetupBloc>(r.get<SetupRepository>()); });
    // PrinterBloc works with the setup service and the printer repository directly, plus the
    // clock, with no feature repository in between.
    registry.registerFactory<PrinterBloc>([](ServiceLocator& r) {
        return std::make_shared<PrinterBloc>(r.get<PrinterSetupService>(),
                                             r.get<PrinterRepository>(), r.get<Clock>());
    });

    // Returning the same locator lets the caller go on registering, for example the two platform
    // layers this function leaves out.
    return registry;
}
