"""The catalogue of form posts, the documents and the safety promises of kesp-service, through real
HTTP on loopback. Usage: service_check.py KESP_SERVICE_PROGRAM (KESP_TEST_DATABASE for PostgreSQL)."""
import concurrent.futures
import ftplib
import html.parser
import http.client
import io
import os
import re
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

from service_fixture import DATABASE, PSQL, Service, cp, list_form, number, records, reset_database, text_form


class ServiceCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.service = Service()

    @classmethod
    def tearDownClass(cls):
        cls.service.stop()
        cls.service.remove()


class Accounts(ServiceCase):
    def test_create_log_in_and_count(self):
        s = self.service
        self.assertEqual("$0", s.post("account", b"label1=0"))
        self.assertEqual("ok", s.create("Anna", sex="W", email="anna@x.ru"))
        self.assertEqual("is", s.create("Anna"))
        self.assertEqual("is", s.create("ANNA"), "a nick differing only in case is taken")
        self.assertEqual("$1", s.post("account", b"label1=0"))
        self.assertEqual("$1", s.post("account", list_form(("label1", "0"))), "the list form as well")
        reply = s.login("Anna")
        self.assertEqual("$Moscow Russia 1-001 W anna@x.ru 17.05.2024 xxx xxx xxx 0 0 0$", reply)
        self.assertIn("kesp_session", s.cookies)
        # Record replies begin with their '$' and marker replies hold none, so words in a record such
        # as "Reno" or "nobody@is.ok" are never read as markers.
        self.assertEqual("ok", s.create("Marker", city="Reno", email="nobody@is.ok"))
        self.assertEqual("$Reno Russia 1-001 M nobody@is.ok 17.05.2024 xxx xxx xxx 0 0 0$", s.login("Marker"))
        self.assertEqual("no", s.login("Anna", "wrong1"))
        self.assertEqual("no", s.login("Nobody"))

    def test_refused_accounts(self):
        s = self.service
        cases = [dict(nick="A"), dict(nick="ThirteenChars"), dict(nick=" Lead"), dict(nick="Tail "),
                 dict(nick="a/b"), dict(nick="a$b"), dict(nick="a*b"), dict(nick="a~b"), dict(nick="a\\b"),
                 dict(nick="Ctl\x01x"), dict(nick="Good1", sex="X"), dict(nick="Good2", pw="abc"),
                 dict(nick="Good3", country2="7-001"), dict(nick="Good4", city="M")]
        members = s.post("account", b"label1=0")
        for case in cases:
            with self.subTest(case=case):
                self.assertEqual("no", s.create(**case))
        self.assertEqual(members, s.post("account", b"label1=0"))

    def test_windows_1251_nick_and_profile(self):
        s = self.service
        self.assertEqual("ok", s.create("Борис", city="Санкт Петербург"))
        reply = s.login("Борис")
        self.assertTrue(reply.startswith("$Санкт_Петербург Russia"), reply)
        self.assertEqual("$#~#~#~#~#~#~#~#~#~#~#~#~#~#$",
                         s.post("account", list_form(("nick", "Борис"), ("labelinforead", "0"))))
        about = "Играю & 100% =+ win"
        body = text_form(("nick", "Борис"), ("labelinfosave", "0"), ("namei", "Борис"), ("name2", "Ко$ров"),
                         ("about", about), ("telephone", ""), ("emailo", "b@x.ru"), ("website", ""),
                         ("skype", ""), ("ok", "ok~id"), ("vk", ""), ("telegram", ""), ("facebook", "f" * 60),
                         ("twitter", ""), ("instagramm", ""), ("youtube", "yt"))
        self.assertEqual("ok", s.post("account", body))
        profile = records(s.post("account", list_form(("nick", "Борис"), ("labelinforead", "0"))), "~", "$")[0]
        self.assertEqual(["Борис", "Коров", about, "#", "b@x.ru", "#", "#", "okid", "#", "#", "f" * 60, "#", "#",
                          "yt"], profile)
        # Without the session of that nick, nothing is saved.
        cookies, s.cookies = s.cookies, {}
        self.assertEqual("no", s.post("account", body.replace(cp("yt"), cp("zz"))))
        s.cookies = cookies
        too_long = body.replace(cp("f" * 60), cp("f" * 61))
        self.assertEqual("no", s.post("account", too_long))
        self.assertEqual("no", s.post("account", list_form(("nick", "Никто"), ("labelinforead", "0"))))


class Ratings(ServiceCase):
    def test_game_record_needs_the_password_or_the_session(self):
        s = self.service
        self.assertEqual("ok", s.create("Rita"))
        s.cookies = {}
        self.assertEqual("no", s.save_record("Rita", "wrong1", 1, "10", cookie=False))
        self.assertEqual("ok", s.save_record("Rita", "secret1", 2, "0.000012", best=50, konl=2, score=-7))
        self.assertEqual("$2 50 0.000012 0 2 -7 0 #$",
                         s.post("account", list_form(("nick", "Rita"), ("pw", "secret1"), ("crdkespbest", "0"))))
        self.assertEqual("no", s.post("account", list_form(("nick", "Rita"), ("pw", "bad111"),
                                                           ("crdkespbest", "0"))))
        for bad in ["1e-05", "12,5", "", "nan", "1.2.3"]:
            with self.subTest(rating=bad):
                self.assertEqual("no", s.save_record("Rita", "secret1", 3, bad))
        # A logged-in session writes without the password.
        s.login("Rita")
        self.assertEqual("ok", s.save_record("Rita", "", 3, "12.5"))

    def test_top_ten_and_places_with_ties(self):
        s = self.service
        for nick in ["Tie1", "Tie2", "Tie3", "Idle"]:
            self.assertEqual("ok", s.create(nick))
        # Equal ratings: more games first, then the older account.
        for nick, kon, rating in [("Tie1", 4, "30"), ("Tie2", 4, "30"), ("Tie3", 9, "30")]:
            self.assertEqual("ok", s.save_record(nick, "secret1", kon, rating, cookie=False))
        top = records(s.post("account", list_form(("crdkespkon", "0"))))
        names = [r[1] for r in top]
        self.assertEqual(["Tie3", "Tie1", "Tie2"], names[:3])
        self.assertNotIn("Idle", names, "an account without rated games is not ranked")
        self.assertEqual(["1", "Tie3", "Moscow", "Russia", "1-001", "M", "30"], top[0])
        self.assertEqual(1, number(s.post("account", text_form(("crdkesprating", "31")))))
        self.assertEqual(1, number(s.post("account", text_form(("crdkesprating", "30")))))
        self.assertEqual(len(top) + 1, number(s.post("account", text_form(("crdkesprating", "-5")))))
        self.assertIsNone(number(s.post("account", text_form(("crdkesprating", "x")))))


class WorldLists(ServiceCase):
    def test_ranking_places_and_own_records(self):
        s = self.service
        self.assertEqual("", s.post("worldtop", list_form(("gid", "36"))))
        places = [number(s.post_record(36, "P%d" % i, score)) for i, score in
                  enumerate([100, 300, 200, 300, 50, 10, 20, 30, 40, 60, 70, 5])]
        self.assertEqual([1, 1, 2, 2, 5, 6, 6, 6, 6, 5, 5, 12], places)
        self.assertEqual(12, number(s.post("worldtop", list_form(("rgid", "36")))))
        top = records(s.post("worldtop", list_form(("gid", "36"))))
        self.assertEqual(10, len(top))
        self.assertEqual([("1", "300", "P1"), ("2", "300", "P3"), ("3", "200", "P2")],
                         [(r[0], r[2], r[3]) for r in top[:3]])
        self.assertEqual(["1-001", "Moscow", "M", "5.7f", "#", "#"], top[0][4:])
        own = records(s.post("worldtop", text_form(("gid", "36"), ("nick", "P11"), ("city", "Moscow"))))
        self.assertEqual([["12", own[0][1], "5", "P11", "1-001", "Moscow", "M", "5.7f", "#", "#"]], own)
        self.assertEqual("", s.post("worldtop", text_form(("gid", "36"), ("nick", "P11"), ("city", "Paris"))))
        # The lists are separate, and an unknown list is refused.
        self.assertEqual(0, number(s.post("worldtop", list_form(("rgid", "136")))))
        self.assertEqual("no", s.post_record(37, "P1", 5))
        self.assertEqual("no", s.post_record(336, "NoAccount", 5), "the account list takes accounts only")

    def test_chat_is_numbered_by_the_service(self):
        s = self.service
        self.assertEqual(1, number(s.post_record(100, "Chatty", 57, r9="Hello_all", r10="12:00:00_01.01.2026_Kesp")))
        self.assertEqual(2, number(s.post_record(100, "Other", 1, r9="Hi there")))
        chat = records(s.post("worldtop", list_form(("gid", "100"))))
        self.assertEqual([["1", chat[0][1], "2", "Other", "1-001", "Moscow", "M", "5.7f", "Hi_there", "#"],
                          ["2", chat[1][1], "1", "Chatty", "1-001", "Moscow", "M", "5.7f", "Hello_all",
                           "12:00:00_01.01.2026_Kesp"]], chat)
        self.assertEqual("no", s.post_record(100, "Long", 1, r9="x" * 81))


class Statistics(ServiceCase):
    def test_counters(self):
        s = self.service
        self.assertEqual("$0 0 0 # 0 0 0 0 0 0 0 0 0 0 0 0 0 0*", s.post("statistics", list_form(("gid", "36"))))
        self.assertEqual("ok", s.post("statistics", b"gid=36&stat1=1&stat2=1"))
        self.assertEqual("ok", s.post("statistics", b"gid=36&stat1=1&stat2=0"))
        for nick in ["Fan", "Fan", "Other Fan"]:
            self.assertEqual("ok", s.post("statistics", text_form(("gid", "36"), ("stat3", "1"), ("stat4", nick))))
        results = text_form(("gid", "36"), *[("R%d" % i, str(i)) for i in range(1, 13)])
        self.assertEqual("ok", s.post("statistics", results))
        self.assertEqual("ok", s.post("statistics", results))
        self.assertEqual("ok", s.create("Counted"))
        stat = records(s.post("statistics", list_form(("gid", "36"))))[0]
        self.assertEqual(["2", "1", "2", "Other_Fan"] + [str(2 * i) for i in range(1, 13)] + ["1", "2"], stat)
        for bad in [b"gid=37&stat1=1&stat2=0", b"gid=36&stat1=1&stat2=5",
                    text_form(("gid", "36"), *[("R%d" % i, "-1") for i in range(1, 13)])]:
            with self.subTest(body=bad):
                self.assertEqual("no", s.post("statistics", bad))


class Documents(ServiceCase):
    def test_configuration_news_address_and_files(self):
        s = self.service
        status, config = s.get("/config.txt")
        self.assertEqual(200, status)
        base = "http://127.0.0.1:%d/" % s.port
        for key, name, path in [("WTGamesPatt", "WorldTopTenAddress", "worldtop"),
                                ("StatPath", "StatisticsAddress", "statistics"),
                                ("AccPath", "AccountAddress", "account")]:
            expected = subprocess.run([os.environ["KESP_SERVICE_PROGRAM"], "encipher", "--address", name,
                                       base + path], capture_output=True, check=True).stdout.decode().strip()
            self.assertIn("%s=%s#" % (key, expected), config.decode())
        status, news = s.get("/news.html")
        self.assertEqual(200, status)
        self.assertRegex(news.decode(), r"ZunNews\d{5}")
        self.assertEqual((200, b"127.0.0.1"), s.get("/get_ip.php"))
        with open(os.path.join(s.data, "avatars", "Анна.jpg"), "wb") as f:
            f.write(b"\xff\xd8jpeg")
        self.assertEqual((200, b"\xff\xd8jpeg"), s.get("/avatars/%C0%ED%ED%E0.jpg"), "the nick in Windows-1251")
        self.assertEqual(200, s.get("/avatars/%D0%90%D0%BD%D0%BD%D0%B0.jpg")[0], "and in UTF-8")
        # The music and the libraries that the build made and placed beside the program.
        status, playlist = s.get("/musik/_playlist.html")
        self.assertEqual(200, status)
        lines = playlist.decode("utf-8").split("\r\n")
        self.assertEqual("", lines.pop(), "every line ends with CR LF")
        self.assertGreater(len(lines), 4, "the game's player needs more than four tracks")
        for line in lines:
            self.assertRegex(line, r"^[^ ~]+~[^ ~]+\.mp3$")
        status, track = s.get("/musik/" + urllib.parse.quote(lines[0]))
        self.assertEqual(200, status)
        self.assertTrue(track[:3] == b"ID3" or track[:2] in (b"\xff\xfb", b"\xff\xf3"), track[:4])
        self.assertGreater(len(track), 100000)
        program_folder = os.path.dirname(os.environ["KESP_SERVICE_PROGRAM"])
        for library in ["ZunCVoice3.dll", "ZunCards06A.dll"]:
            with open(os.path.join(program_folder, "downloads/progr/cards", library), "rb") as f:
                self.assertEqual((200, f.read()), s.get("/downloads/progr/cards/" + library))
        for path in ["/avatars/Nobody.jpg", "/downloads/progr/cards/NotALibrary.dll", "/avatars/..%2Fkesp.sqlite.jpg", "/musik/..%2Fconfig.txt",
                     "/kesp.sqlite", "/downloads/progr/cards/.hidden"]:
            with self.subTest(path=path):
                self.assertEqual(404, s.get(path)[0])


class Safety(ServiceCase):
    def test_injected_malformed_and_oversized_posts_change_nothing(self):
        s = self.service
        self.assertEqual("ok", s.create("Safe", pw="hunter22"))
        injected = s.create("Evil'--", city="x'); DROP TABLE accounts;--"[:15])
        self.assertEqual("ok", injected)
        self.assertEqual("$2", s.post("account", b"label1=0"))
        for body in [b"", b"label1=0&label1=0", b"nick=Safe", b"gid=36&&gid=36", b"%zz=1", b"label1=0&&x=%",
                     b"nick=Safe&&pw=hunter22&&label0=1", b"\x00\xff" * 50]:
            with self.subTest(body=body):
                self.assertEqual("no", s.post("account", body))
        self.assertEqual("HTTP 413", s.post("account", b"label1=0&pad=" + b"x" * 20000))
        self.assertEqual("no", s.post("tables", b"label1=0"))
        self.assertEqual("$2", s.post("account", b"label1=0"))
        log = s.log_text()
        self.assertIn("create account", log)
        self.assertNotIn("hunter22", log, "no password is ever logged")

    def test_slow_senders_are_cut_off_and_others_are_served(self):
        """Stalled bodies and headers that trickle in a byte at a time hold no worker another needs."""
        s = self.service
        stalled = []
        for _ in range(4):
            connection = socket.create_connection(("127.0.0.1", s.port))
            connection.sendall(b"POST /account HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nlabel1")
            stalled.append(connection)
        tricklers = [socket.create_connection(("127.0.0.1", s.port)) for _ in range(4)]
        header = b"POST /account HTTP/1.1\r\nHost: x\r\nX-Pad: " + b"a" * 100
        started = time.monotonic()
        for at in range(8):
            for connection in tricklers:
                connection.sendall(header[at:at + 1])
            asked = time.monotonic()
            self.assertTrue(s.post("account", b"label1=0").startswith("$"))
            self.assertLess(time.monotonic() - asked, 2.0)
            time.sleep(0.25)
        for connection in stalled:
            connection.settimeout(15)
            answer = connection.recv(100)
            self.assertTrue(answer == b"" or answer.startswith(b"HTTP/1.1 4"), answer)
        self.assertLess(time.monotonic() - started, 10, "a stalled request is cut off after its time-out")
        for connection in stalled + tricklers:
            connection.close()

    def test_write_limits_per_address(self):
        s = self.service
        answers = [s.post("statistics", text_form(("gid", "36"), ("stat3", "1"), ("stat4", "L%d" % i)))
                   for i in range(6)]
        self.assertEqual(["ok"] * 5 + ["no"], answers)

    def test_clean_stop_on_sigterm(self):
        extra = Service()
        try:
            self.assertEqual("$0", extra.post("account", b"label1=0"))
            second = subprocess.run([os.environ["KESP_SERVICE_PROGRAM"], "--listen", "127.0.0.1:%d" % extra.port,
                                     "--data", os.path.join(extra.data, "second")], capture_output=True, timeout=20)
            self.assertEqual(1, second.returncode, "a second service cannot take the same port")
            self.assertIn(b"cannot listen", second.stderr)
            self.assertEqual(0, extra.stop(signal.SIGTERM))
            self.assertIn("kesp-service stopped", extra.log_text())
        finally:
            extra.remove()


class PasswordChecks(ServiceCase):
    def test_a_burst_of_log_ins_is_checked_a_few_at_a_time_and_the_rest_refused(self):
        s = self.service
        self.assertEqual("ok", s.create("Burst"))
        record = s.login("Burst")
        self.assertTrue(record.startswith("$"), record)
        body = list_form(("nick", "Burst"), ("pw", "secret1"), ("label0", "0"))

        # Each from an address of its own, so that no per-address limit answers in the queue's place.
        def log_in(i):
            connection = http.client.HTTPConnection("127.0.0.1", s.port, timeout=30,
                                                    source_address=("127.0.0.%d" % (10 + i), 0))
            connection.request("POST", "/account", body=body,
                               headers={"Content-Type": "application/x-www-form-urlencoded"})
            response = connection.getresponse()
            reply = response.read().decode("cp1251")
            connection.close()
            return reply if response.status == 200 else "HTTP %d" % response.status

        with concurrent.futures.ThreadPoolExecutor(60) as pool:
            replies = list(pool.map(log_in, range(60)))
        self.assertTrue(all(reply in (record, "no") for reply in replies), set(replies))
        self.assertGreaterEqual(replies.count(record), 2)
        # A few hashes at a time, each taking a good part of a second's tenth, and a bounded line
        # that waits at most two seconds: sixty at once cannot all be checked.
        self.assertGreaterEqual(replies.count("no"), 1, "the ones that could not wait their turn are refused")
        self.assertEqual(record, s.login("Burst"), "checked again once the burst is over")
        # The ones that waited their turn are noted in the log with where their time went.
        slow = [line for line in s.log_text().splitlines()
                if line.startswith("slow request:") and " read account " in line]
        self.assertTrue(slow)
        self.assertTrue(all(re.search(r"from the accept: [\d.]+ms waiting for a worker, .*(used it|turned away)", line)
                            for line in slow), slow[:3])


class CommandLine(unittest.TestCase):
    def test_a_bad_database_address_is_refused_before_anything_is_made(self):
        folder = tempfile.mkdtemp(prefix="kesp-service-test-")
        data = os.path.join(folder, "data")
        try:
            for address in ("mysql://kesp:hunter22@127.0.0.1:5432/kesp", "postgresql://kesp:hunter22@127.0.0.1/",
                            "postgresql:///kesp", "postgresql://kesp:hunter22@127.0.0.1:99999/kesp", "kesp", ""):
                with self.subTest(address=address):
                    run = subprocess.run([os.environ["KESP_SERVICE_PROGRAM"], "--listen", "127.0.0.1:0",
                                          "--data", data, "--database", address], capture_output=True, timeout=20)
                    self.assertEqual(2, run.returncode)
                    self.assertIn(b"usage:", run.stderr)
                    self.assertNotIn(b"hunter22", run.stderr, "the address may hold a password")
                    self.assertFalse(os.path.exists(data))
        finally:
            shutil.rmtree(folder, ignore_errors=True)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class StartScript(unittest.TestCase):
    """tools/service.sh starts the service and the picture store together and stops both."""

    def test_both_answer_and_stop_together(self):
        data = tempfile.mkdtemp(prefix="kesp-service-test-")
        http_port, ftp_port = free_port(), free_port()
        reset_database()
        environment = dict(os.environ, KESP_SERVICE_LISTEN="127.0.0.1:%d" % http_port, KESP_SERVICE_DATA=data,
                           KESP_FTP_PORT=str(ftp_port), KESP_DATABASE=DATABASE)
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools/service.sh")
        started = subprocess.Popen(["bash", script], env=environment, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL)
        try:
            # The picture store and the service each print the line of what they listen on.
            lines = [started.stdout.readline() for _ in range(2)]
            self.assertTrue(any(b"listening on http://127.0.0.1:%d/" % http_port in line for line in lines), lines)
            service = Service.__new__(Service)
            service.port, service.cookies = http_port, {}
            self.assertEqual("$0", service.post("account", b"label1=0"))
            deadline = time.monotonic() + 20
            while True:
                try:
                    ftp = ftplib.FTP()
                    ftp.connect("127.0.0.1", ftp_port, timeout=10)
                    break
                except OSError:
                    if time.monotonic() > deadline:
                        raise
                    time.sleep(0.1)
            self.assertTrue(ftp.login("kesp", "pictures").startswith("230"))
            ftp.close()
            started.terminate()
            self.assertEqual(0, started.wait(timeout=20))
            for port in (http_port, ftp_port):
                with self.assertRaises(ConnectionRefusedError, msg="port %d is closed" % port):
                    socket.create_connection(("127.0.0.1", port), timeout=5).close()
        finally:
            if started.poll() is None:
                started.kill()
                started.wait()
            started.stdout.close()
            shutil.rmtree(data, ignore_errors=True)


class PictureStore(ServiceCase):
    """Uploads through the real FTP store; the service publishes good pictures and drops the rest."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        store = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../service/picture_store.py")
        cls.ftp_process = subprocess.Popen([sys.executable, store, "--data", cls.service.data, "--port", "0",
                                            "--user", "kesp", "--password", "pictures"],
                                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        cls.ftp_port = int(cls.ftp_process.stdout.readline().decode().rsplit(":", 1)[1].strip("/\n"))

    @classmethod
    def tearDownClass(cls):
        cls.ftp_process.terminate()
        cls.ftp_process.wait(timeout=10)
        cls.ftp_process.stdout.close()
        super().tearDownClass()

    def upload(self, name, data):
        ftp = ftplib.FTP()
        ftp.encoding = "cp1251"
        ftp.connect("127.0.0.1", self.ftp_port, timeout=10)
        ftp.login("kesp", "pictures")
        ftp.set_pasv(True)
        try:
            ftp.storbinary("STOR /" + name, io.BytesIO(data))
            return True
        except (ftplib.Error, OSError):
            return False
        finally:
            ftp.close()

    def verdicts(self):
        log = self.service.log_text()
        return log.count("picture published") + log.count("picture refused")

    def wait_for_verdicts(self, count):
        # The store moves a finished upload aside only after the client has its reply, so wait
        # for the service's verdict on it rather than for an empty folder.
        deadline = time.monotonic() + 10
        while self.verdicts() < count and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(count, self.verdicts())
        self.assertEqual([], os.listdir(os.path.join(self.service.data, "incoming", "complete")))

    def test_a_good_picture_is_published_and_the_rest_refused(self):
        from PIL import Image
        s = self.service

        def jpeg(width, height, colour=(200, 30, 30), kind="JPEG"):
            out = io.BytesIO()
            Image.new("RGB", (width, height), colour).save(out, kind)
            return out.getvalue()

        self.assertEqual("ok", s.create("Painter"))
        self.assertEqual("ok", s.create("Пикассо"))
        self.assertTrue(self.upload("Painter.jpg", jpeg(400, 300)))
        self.assertTrue(self.upload("Пикассо.jpg", jpeg(100, 100, (0, 0, 200))))
        self.wait_for_verdicts(2)
        status, published = s.get("/avatars/Painter.jpg")
        self.assertEqual(200, status)
        picture = Image.open(io.BytesIO(published))
        self.assertEqual(("JPEG", (200, 250)), (picture.format, picture.size))
        self.assertEqual(200, s.get("/avatars/%CF%E8%EA%E0%F1%F1%EE.jpg")[0])
        for name, data in [("Ghost.jpg", jpeg(100, 100)), ("Painter.jpg", jpeg(100, 100, kind="PNG")),
                           ("Painter.jpg", jpeg(1200, 800)), ("Painter.jpg", b"\xff\xd8 not really"),
                           ("Painter.png", jpeg(100, 100))]:
            with self.subTest(name=name, size=len(data)):
                before = self.verdicts()
                self.upload(name, data)
                self.wait_for_verdicts(before + 1)
                self.assertEqual((200, published), s.get("/avatars/Painter.jpg"), "the published one stays")
        self.assertEqual(404, s.get("/avatars/Ghost.jpg")[0])
        noise = io.BytesIO()
        Image.frombytes("RGB", (1000, 1000), os.urandom(3000000)).save(noise, "JPEG", quality=95)
        self.assertGreater(len(noise.getvalue()), 200 * 1024)
        before = self.verdicts()
        self.upload("Painter.jpg", noise.getvalue())
        incoming = os.path.join(s.data, "incoming")
        deadline = time.monotonic() + 5
        while os.listdir(incoming) != ["complete"] and time.monotonic() < deadline:
            time.sleep(0.1)
        self.assertEqual(["complete"], os.listdir(incoming), "an oversized upload is dropped")
        self.assertEqual(before, self.verdicts(), "and never reaches the service")
        self.assertFalse(self.upload("../avatars/Painter.jpg", jpeg(50, 50)))
        self.assertEqual((200, published), s.get("/avatars/Painter.jpg"))

    def test_the_account_can_only_write(self):
        ftp = ftplib.FTP()
        ftp.connect("127.0.0.1", self.ftp_port, timeout=10)
        ftp.login("kesp", "pictures")
        for attempt in (ftp.nlst, lambda: ftp.retrbinary("RETR x.jpg", lambda b: None),
                        lambda: ftp.delete("x.jpg"), lambda: ftp.mkd("x")):
            with self.assertRaises(ftplib.error_perm):
                attempt()
        ftp.close()
        with self.assertRaises(ftplib.error_perm):
            ftp = ftplib.FTP()
            ftp.connect("127.0.0.1", self.ftp_port, timeout=10)
            ftp.login("kesp", "wrong")


class TableCells(html.parser.HTMLParser):
    """The cells of each table of a page, by the table's id."""

    def __init__(self):
        super().__init__()
        self.tables, self.table, self.row, self.cell = {}, None, None, None

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.table = self.tables.setdefault(dict(attrs).get("id"), [])
        elif tag == "tr" and self.table is not None:
            self.row = []
        elif tag == "td" and self.row is not None:
            self.cell = ""

    def handle_endtag(self, tag):
        if tag == "td" and self.cell is not None:
            self.row.append(self.cell)
            self.cell = None
        elif tag == "tr" and self.row:
            self.table.append(self.row)
            self.row = None
        elif tag == "table":
            self.table = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data


class WebPage(ServiceCase):
    def test_the_page_shows_the_standings_in_a_browser(self):
        s = self.service
        for nick, kon, rating in [("Second", 3, "10.5"), ("First", 2, "20"), ("Unrated", 0, "0")]:
            self.assertEqual("ok", s.create(nick, city="Київ" if nick == "First" else "Kyiv"))
            self.assertEqual("ok", s.save_record(nick, "secret1", kon, rating, cookie=False))
        s.post_record(36, "Lowest", 40)
        s.post_record(36, "<b>Bo&ld", 90, city="Tag & Co")
        s.post_record(136, "Droid", 7)
        s.post_record(100, "Talker", 1, r9="Hello_there")
        s.post("statistics", b"gid=36&stat1=1&stat2=1")
        browser = subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                                  "--user-data-dir=" + os.path.join(s.data, "browser"), "--dump-dom",
                                  "http://127.0.0.1:%d/" % s.port], capture_output=True, timeout=60)
        self.assertEqual(0, browser.returncode, browser.stderr[-2000:])
        page = TableCells()
        page.feed(browser.stdout.decode("utf-8"))
        self.assertEqual([["1", "First", "Київ", "Russia", "20"], ["2", "Second", "Kyiv", "Russia", "10.5"]],
                         page.tables["accounts"])
        self.assertEqual([["1", "<b>Bo&ld", "Tag & Co", "90"], ["2", "Lowest", "Moscow", "40"]],
                         page.tables["world36"], "texts are shown, never taken as markup")
        self.assertEqual([["1", "Droid", "Moscow", "7"]], page.tables["world136"])
        self.assertNotIn("world336", page.tables, "an empty list says so instead")
        self.assertEqual([["1", "Talker", "Hello there"]], page.tables["chat"])
        self.assertIn(["Start-ups", "1"], page.tables["statistics"])
        self.assertIn(["Player accounts", "3"], page.tables["statistics"])
        self.assertIn("The operator writes the news here", browser.stdout.decode("utf-8"))


class Durability(unittest.TestCase):
    def test_every_ok_survives_sigkill(self):
        """Two writers stream game records, one account each; the service is killed in mid-stream.
        After the restart each account holds its last answered write, or the one after it when
        that was committed but not yet answered."""
        s = Service()
        try:
            writers = {}
            for nick in ("Durable1", "Durable2"):
                self.assertEqual("ok", s.create(nick))
                s.cookies = {}
                s.login(nick)
                writers[nick] = dict(s.cookies)
            answered = {nick: [] for nick in writers}
            stop = threading.Event()

            def write(nick):
                worker = Service.__new__(Service)
                worker.port, worker.cookies = s.port, writers[nick]
                kon = 1
                while not stop.is_set():
                    try:
                        reply = worker.save_record(nick, "", kon, "1")
                    except OSError:
                        return
                    if reply == "ok":
                        answered[nick].append(kon)
                    kon += 1

            threads = [threading.Thread(target=write, args=(nick,)) for nick in writers]
            for t in threads:
                t.start()
            time.sleep(1.0)
            s.process.kill()
            stop.set()
            for t in threads:
                t.join()
            s.stop()
            s.start()
            for nick, done in answered.items():
                self.assertGreater(len(done), 5)
                record = s.post("account", list_form(("nick", nick), ("pw", "secret1"), ("crdkespbest", "0")))
                stored = int(records(record, " ", "$")[0][0])
                self.assertIn(stored, (done[-1], done[-1] + 1), nick)
            self.assertEqual("$2", s.post("account", b"label1=0"))
        finally:
            s.stop()
            s.remove()



def run_sql(data, statements):
    """Runs statements on the store of a stopped service."""
    if DATABASE:
        subprocess.run([PSQL, "-q", "-v", "ON_ERROR_STOP=1", DATABASE, "-c", statements], check=True)
    else:
        with sqlite3.connect(os.path.join(data, "kesp.sqlite"), timeout=10) as db:
            db.executescript(statements)


class Upgrade(unittest.TestCase):
    def test_world_list_counts_are_taken_from_an_older_store(self):
        """A store made before the lists kept their per-score counts (the latest migration): the
        counts are taken from its entries at the next start, so sizes and places stay right."""
        s = Service()
        try:
            for i, score in enumerate([30, 50, 30, 10]):
                s.post_record(36, "Old%d" % i, score)
            s.stop()
            run_sql(s.data, "DROP TABLE world_scores; DROP INDEX accounts_rated;"
                            " DELETE FROM schema_version WHERE version = (SELECT MAX(version) FROM schema_version);")
            s.start()
            self.assertEqual(4, number(s.post("worldtop", list_form(("rgid", "36")))))
            own = records(s.post("worldtop", text_form(("gid", "36"), ("nick", "Old2"), ("city", "Moscow"))))
            self.assertEqual("3", own[0][0], "behind the 50 and the earlier 30")
            self.assertEqual(4, number(s.post_record(36, "New", 30)), "behind every earlier 30")
            self.assertEqual(5, number(s.post("worldtop", list_form(("rgid", "36")))))
        finally:
            s.stop()
            s.remove()


if __name__ == "__main__":
    os.environ["KESP_SERVICE_PROGRAM"] = os.path.abspath(sys.argv.pop(1))
    import service_fixture
    service_fixture.SERVICE = os.environ["KESP_SERVICE_PROGRAM"]
    unittest.main(verbosity=2)
