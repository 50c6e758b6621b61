#!/usr/bin/python3
"""A Secret Service for tests: org.freedesktop.secrets on the session bus named by
DBUS_SESSION_BUS_ADDRESS, with one unlocked collection (alias "default") held in memory, the
"plain" transfer only, and no prompts. Enough for libsecret's password store and lookup.

Usage: secret_service.py READY_FILE DUMP_FILE
READY_FILE is written once the name is owned; DUMP_FILE gets one line per stored item
(label, attributes) after each store, never the secret.
"""
import sys
import time

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

BUS_NAME = "org.freedesktop.secrets"
BASE = "/org/freedesktop/secrets"
SERVICE_IFACE = "org.freedesktop.Secret.Service"
COLLECTION_IFACE = "org.freedesktop.Secret.Collection"
ITEM_IFACE = "org.freedesktop.Secret.Item"
SESSION_IFACE = "org.freedesktop.Secret.Session"
PROPS_IFACE = "org.freedesktop.DBus.Properties"
NO_PROMPT = dbus.ObjectPath("/")


class WithProperties(dbus.service.Object):
    """An object whose properties are read through org.freedesktop.DBus.Properties."""

    def properties(self):
        return {}

    @dbus.service.method(PROPS_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.properties()[name]

    @dbus.service.method(PROPS_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.properties()

    @dbus.service.method(PROPS_IFACE, in_signature="ssv")
    def Set(self, interface, name, value):
        if name == "Label":
            self.label = str(value)


class Session(dbus.service.Object):
    @dbus.service.method(SESSION_IFACE)
    def Close(self):
        self.remove_from_connection()


class Item(WithProperties):
    def __init__(self, bus, path, collection, label, attributes, secret, content_type):
        super().__init__(bus, path)
        self.path = dbus.ObjectPath(path)
        self.collection = collection
        self.label = label
        self.attributes = attributes
        self.secret = secret
        self.content_type = content_type
        self.created = int(time.time())

    def properties(self):
        return {
            "Locked": dbus.Boolean(False),
            "Attributes": dbus.Dictionary(self.attributes, signature="ss"),
            "Label": dbus.String(self.label),
            "Created": dbus.UInt64(self.created),
            "Modified": dbus.UInt64(self.created),
        }

    def secret_for(self, session):
        return (dbus.ObjectPath(session), dbus.ByteArray(b""), dbus.ByteArray(self.secret),
                dbus.String(self.content_type))

    @dbus.service.method(ITEM_IFACE, in_signature="o", out_signature="(oayays)")
    def GetSecret(self, session):
        return self.secret_for(session)

    @dbus.service.method(ITEM_IFACE, in_signature="(oayays)")
    def SetSecret(self, secret):
        self.secret = bytes(secret[2])

    @dbus.service.method(ITEM_IFACE, out_signature="o")
    def Delete(self):
        self.collection.items.remove(self)
        self.remove_from_connection()
        return NO_PROMPT


class Collection(WithProperties):
    # libsecret reaches the default collection through its alias path, without ReadAlias.
    SUPPORTS_MULTIPLE_OBJECT_PATHS = True

    def __init__(self, bus, path, service):
        super().__init__(bus, path)
        self.add_to_connection(bus, BASE + "/aliases/default")
        self.path = dbus.ObjectPath(path)
        self.service = service
        self.label = "Test"
        self.items = []
        self.counter = 0

    def properties(self):
        return {
            "Items": dbus.Array([i.path for i in self.items], signature="o"),
            "Label": dbus.String(self.label),
            "Locked": dbus.Boolean(False),
            "Created": dbus.UInt64(0),
            "Modified": dbus.UInt64(0),
        }

    def matching(self, attributes):
        return [i for i in self.items
                if all(i.attributes.get(k) == v for k, v in attributes.items())]

    @dbus.service.method(COLLECTION_IFACE, in_signature="a{sv}(oayays)b", out_signature="oo")
    def CreateItem(self, properties, secret, replace):
        label = str(properties.get(ITEM_IFACE + ".Label", ""))
        attributes = {str(k): str(v)
                      for k, v in properties.get(ITEM_IFACE + ".Attributes", {}).items()}
        if replace:
            for old in self.matching(attributes):
                if old.attributes == attributes:
                    old.secret = bytes(secret[2])
                    old.label = label
                    self.service.dump()
                    return old.path, NO_PROMPT
        self.counter += 1
        item = Item(self.service.bus, "%s/%d" % (self.path, self.counter), self, label,
                    attributes, bytes(secret[2]), str(secret[3]))
        self.items.append(item)
        self.service.dump()
        return item.path, NO_PROMPT

    @dbus.service.method(COLLECTION_IFACE, in_signature="a{ss}", out_signature="ao")
    def SearchItems(self, attributes):
        return dbus.Array([i.path for i in self.matching(attributes)], signature="o")

    @dbus.service.method(COLLECTION_IFACE, out_signature="o")
    def Delete(self):
        return NO_PROMPT


class Service(WithProperties):
    def __init__(self, bus, dump_path):
        super().__init__(bus, BASE)
        self.bus = bus
        self.dump_path = dump_path
        self.sessions = 0
        self.collection = Collection(bus, BASE + "/collection/login", self)

    def properties(self):
        return {"Collections": dbus.Array([self.collection.path], signature="o")}

    def dump(self):
        with open(self.dump_path, "w") as out:
            for item in self.collection.items:
                out.write("%s\t%s\n" % (item.label, sorted(item.attributes.items())))

    def find(self, path):
        for item in self.collection.items:
            if item.path == path:
                return item
        return None

    @dbus.service.method(SERVICE_IFACE, in_signature="sv", out_signature="vo")
    def OpenSession(self, algorithm, _input):
        if algorithm != "plain":
            raise dbus.exceptions.DBusException(
                "only plain", name="org.freedesktop.DBus.Error.NotSupported")
        self.sessions += 1
        path = "%s/session/%d" % (BASE, self.sessions)
        Session(self.bus, path)
        return dbus.String("", variant_level=1), dbus.ObjectPath(path)

    @dbus.service.method(SERVICE_IFACE, in_signature="a{sv}s", out_signature="oo")
    def CreateCollection(self, _properties, _alias):
        return self.collection.path, NO_PROMPT

    @dbus.service.method(SERVICE_IFACE, in_signature="a{ss}", out_signature="aoao")
    def SearchItems(self, attributes):
        found = [i.path for i in self.collection.matching(attributes)]
        return dbus.Array(found, signature="o"), dbus.Array([], signature="o")

    @dbus.service.method(SERVICE_IFACE, in_signature="ao", out_signature="aoo")
    def Unlock(self, objects):
        return dbus.Array(objects, signature="o"), NO_PROMPT

    @dbus.service.method(SERVICE_IFACE, in_signature="ao", out_signature="aoo")
    def Lock(self, _objects):
        return dbus.Array([], signature="o"), NO_PROMPT

    @dbus.service.method(SERVICE_IFACE, in_signature="aoo", out_signature="a{o(oayays)}")
    def GetSecrets(self, items, session):
        secrets = {}
        for path in items:
            item = self.find(path)
            if item is not None:
                secrets[item.path] = item.secret_for(session)
        return dbus.Dictionary(secrets, signature="o(oayays)")

    @dbus.service.method(SERVICE_IFACE, in_signature="s", out_signature="o")
    def ReadAlias(self, name):
        return self.collection.path if name in ("default", "login") else NO_PROMPT

    @dbus.service.method(SERVICE_IFACE, in_signature="so")
    def SetAlias(self, _name, _collection):
        pass


def main():
    ready_path, dump_path = sys.argv[1], sys.argv[2]
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    Service(bus, dump_path)
    name = dbus.service.BusName(BUS_NAME, bus, do_not_queue=True)
    with open(ready_path, "w") as ready:
        ready.write(str(name.get_name()) + "\n")
    GLib.MainLoop().run()


if __name__ == "__main__":
    main()
